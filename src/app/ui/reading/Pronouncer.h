#pragma once

#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>
#include <string>

class QAudioOutput;
class QMediaPlayer;
class QProcess;
class QToolButton;
class QWidget;

namespace quelmo {

class WebFetcher;

// Plays the pronunciation of an English name: the recording the online
// dictionary links from the name's search page (when the link stays on the
// dictionary's host), or, when no dictionary is set, the request or the
// recording fails or the link leads elsewhere, the name spoken by the local
// speech synthesizer (espeak-ng, English voice). A later request replaces
// the playback of an earlier one; a failure is never a message box, only a
// short note.
class Pronouncer : public QObject {
    Q_OBJECT
public:
    // The dictionary's host is read from the settings file at every request
    // (section "设置", key hostKey), so a change takes effect at once.
    explicit Pronouncer(std::string settingsPath, QObject* parent = nullptr);
    ~Pronouncer() override;

    // The settings key of the dictionary's host ("host" or "host:port");
    // empty by default: the name is spoken locally.
    static const char* hostKey();

    // The double-click on a row of the English-name list. Blank names are
    // ignored.
    void pronounceName(const QString& name);

    // Plays the last pronunciation again from its start; nothing before the
    // first one.
    void replay();

    // The player's control "媒体播放器": a small button that plays the last
    // pronunciation again, enabled once something has played.
    QToolButton* newReplayButton(QWidget* parent);

    // The speech synthesizer's program (espeak-ng on the path by default).
    void setSpeechProgram(const QString& program) { speechProgram_ = program; }
    WebFetcher* fetcher() const { return fetcher_; }
    // The player, made at its first use.
    QMediaPlayer* player();
    // The file the last local speech was written to (empty before any).
    QString lastSpeechFile() const { return lastSpeechFile_; }

signals:
    // Playback of this source was started.
    void playbackStarted(const QUrl& source);
    // Something the status bar may show for a few seconds.
    void note(const QString& text);

private:
    void play(const QUrl& source, const QString& name, bool recording);
    void speakLocally(const QString& name);

    std::string settingsPath_;
    WebFetcher* fetcher_;
    QMediaPlayer* player_ = nullptr;
    QAudioOutput* audio_ = nullptr;
    QString speechProgram_ = QStringLiteral("espeak-ng");
    // Made at the first local speech, removed with the object.
    std::unique_ptr<QTemporaryDir> speechDir_;
    QString lastSpeechFile_;
    // Each request has a number; only the latest may start a playback.
    quint64 latest_ = 0;
    int speechCount_ = 0;
    // What is playing: the dictionary's recording of this name (its failure
    // falls back to speech) or speech itself.
    QString playingName_;
    bool playingRecording_ = false;
};

} // namespace quelmo
