#include "reading/net/WebFetcher.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>


namespace quelmo {

WebFetcher::WebFetcher(QObject* parent) : QObject(parent), network_(new QNetworkAccessManager(this))
{
    network_->setProxy(QNetworkProxy::NoProxy);
    network_->setCache(nullptr);
}

WebFetcher::~WebFetcher() = default;

QByteArray WebFetcher::userAgent()
{
    return QByteArrayLiteral("Quelmo/23.0");
}

QByteArray WebFetcher::fetchPage(const QUrl& url)
{
    const QString scheme = url.scheme();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty())
        return {};
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent());
    request.setRawHeader("Accept",
                         "image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, application/x-shockwave-flash, "
                         "application/vnd.ms-excel, application/vnd.ms-powerpoint, application/msword, */*");
    request.setRawHeader("Referer", url.toEncoded());
    request.setRawHeader("Accept-Language", "zh-cn");
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    QPointer<QNetworkReply> reply = network_->get(request);
    QEventLoop loop;
    QTimer idle;
    idle.setSingleShot(true);
    idle.setInterval(idleTimeout_);
    bool abandoned = false;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    connect(reply, &QNetworkReply::downloadProgress, &idle, [&idle] { idle.start(); });
    connect(reply, &QNetworkReply::uploadProgress, &idle, [&idle] { idle.start(); });
    connect(&idle, &QTimer::timeout, &loop, [&] {
        abandoned = true;
        loop.quit();
    });
    idle.start();
    if (!reply->isFinished())
        loop.exec();

    QByteArray body;
    if (reply) {
        if (abandoned)
            reply->abort();
        else if (reply->error() == QNetworkReply::NoError)
            body = reply->readAll();
        reply->deleteLater();
    }
    return body;
}

} // namespace quelmo
