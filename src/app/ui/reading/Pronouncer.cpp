#include "app/ui/reading/Pronouncer.h"

#include "app/SettingsStore.h"
#include "app/ui/common/QtGbk.h"
#include "reading/Pronunciation.h"
#include "reading/net/WebFetcher.h"

#include <QAudioOutput>
#include <QDir>
#include <QFileInfo>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QProcess>
#include <QStyle>
#include <QToolButton>

namespace quelmo {

QToolButton* Pronouncer::newReplayButton(QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("媒体播放器"));
    button->setFixedSize(26, 26);
    button->setAutoRaise(true);
    button->setIcon(button->style()->standardIcon(QStyle::SP_MediaVolume));
    button->setToolTip(QStringLiteral("再听一遍"));
    button->setEnabled(false);
    connect(button, &QToolButton::clicked, this, &Pronouncer::replay);
    connect(this, &Pronouncer::playbackStarted, button, [button] { button->setEnabled(true); });
    return button;
}

Pronouncer::Pronouncer(std::string settingsPath, QObject* parent)
    : QObject(parent), settingsPath_(std::move(settingsPath)), fetcher_(new WebFetcher(this))
{
    // Qt 6.4's FFmpeg backend crashes on a machine without a sound device;
    // GStreamer's plays or reports an error. Chosen before the first player.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
}

QMediaPlayer* Pronouncer::player()
{
    // Made when something is first spoken: a player made at start-up
    // connects to the sound server at once and complains on a machine
    // without one, although nothing may ever be played.
    if (player_)
        return player_;
    player_ = new QMediaPlayer(this);
    audio_ = new QAudioOutput(this);
    // Without an audio output the player never gets past loading.
    player_->setAudioOutput(audio_);
    connect(player_, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error, const QString&) {
        if (error == QMediaPlayer::NoError)
            return;
        if (playingRecording_) {
            // The dictionary's recording would not play: say it ourselves.
            playingRecording_ = false;
            speakLocally(playingName_);
        } else {
            emit note(QStringLiteral("无法播放读音"));
        }
    });
    return player_;
}

Pronouncer::~Pronouncer() = default;

const char* Pronouncer::hostKey()
{
    return "发音词典";
}

void Pronouncer::pronounceName(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return;
    const quint64 request = ++latest_;
    const std::string host = gbkToUtf8(SettingsStore::readValue(settingsPath_, gbk("设置"), gbk(hostKey()), ""));
    const QString address = QString::fromStdString(pronunciationPageAddress(host, trimmed.toStdString()));
    if (!address.isEmpty()) {
        const QUrl page(address);
        const QByteArray body = fetcher_->fetchPage(page);
        // A later double-click ran (and played) while this one waited.
        if (request != latest_)
            return;
        const std::string recording = recordingAddress(body.toStdString());
        if (!recording.empty()) {
            // The page says where the recording is; it is fetched only from
            // the dictionary that was set, else the name is spoken here.
            const QUrl source = page.resolved(QUrl(QString::fromStdString(recording)));
            if (recordingOnDictionaryHost(host, source.toString(QUrl::FullyEncoded).toStdString())) {
                play(source, trimmed, true);
                return;
            }
        }
    }
    speakLocally(trimmed);
}

void Pronouncer::play(const QUrl& source, const QString& name, bool recording)
{
    QMediaPlayer* media = player();
    // Without a sound device the player plays into nothing: say so, so that
    // a silent click is not taken for a broken button.
    if (QMediaDevices::audioOutputs().isEmpty())
        emit note(QStringLiteral("没有找到声音设备，无法播放读音"));
    media->stop();
    playingName_ = name;
    playingRecording_ = recording;
    media->setSource(source);
    media->setPosition(0);
    media->play();
    emit playbackStarted(source);
}

void Pronouncer::replay()
{
    if (!player_)
        return;
    const QUrl source = player_->source();
    if (source.isEmpty())
        return;
    // Opened anew: a recording fetched over HTTP need not support seeking
    // back to its start.
    player_->stop();
    player_->setSource(QUrl());
    player_->setSource(source);
    player_->play();
}

void Pronouncer::speakLocally(const QString& name)
{
    if (!speechDir_)
        speechDir_ = std::make_unique<QTemporaryDir>();
    if (!speechDir_->isValid()) {
        emit note(QStringLiteral("无法朗读：没有可写的临时目录"));
        return;
    }
    const quint64 request = latest_;
    const QString file = speechDir_->filePath(QStringLiteral("speech-%1.wav").arg(++speechCount_));
    auto* speech = new QProcess(this);
    connect(speech, &QProcess::errorOccurred, this, [this, speech](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        emit note(QStringLiteral("无法朗读：找不到语音合成程序 %1").arg(speechProgram_));
        speech->deleteLater();
    });
    connect(speech, &QProcess::finished, this, [this, speech, file, name, request](int code, QProcess::ExitStatus status) {
        speech->deleteLater();
        if (status != QProcess::NormalExit || code != 0 || QFileInfo(file).size() == 0) {
            emit note(QStringLiteral("无法朗读 %1").arg(name));
            return;
        }
        lastSpeechFile_ = file;
        if (request == latest_)
            play(QUrl::fromLocalFile(file), name, false);
    });
    // "--" keeps a name from being read as an option.
    speech->start(speechProgram_, {QStringLiteral("-v"), QStringLiteral("en-us"), QStringLiteral("-w"), file,
                                   QStringLiteral("--"), name});
}

} // namespace quelmo
