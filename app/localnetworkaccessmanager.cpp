/*
 * Restricts the QML engine's network access to qrc: and file: URLs. createRequest passes allowed
 * requests to the base manager and turns every other request into one for an unhandled scheme. It
 * logs only the first refusal of the process.
 */
#include "app/localnetworkaccessmanager.h"

#include <QDebug>
#include <QNetworkRequest>
#include <QUrl>

#include <atomic>

bool LocalNetworkAccessManager::isAllowed(const QUrl& url)
{
    const QString scheme = url.scheme();
    // A relative URL has an empty scheme, so it is refused too.
    return scheme == QLatin1String("qrc") || scheme == QLatin1String("file");
}

QNetworkReply* LocalNetworkAccessManager::createRequest(
    Operation operation, const QNetworkRequest& request, QIODevice* data)
{
    if (isAllowed(request.url()))
        return QNetworkAccessManager::createRequest(operation, request, data);

    static std::atomic<bool> reported { false };
    if (!reported.exchange(true))
        qWarning() << "Refused a network request from the views (only local files are read):"
                   << request.url().toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery);
    // A scheme nothing handles: the caller gets an ordinary failed reply.
    QNetworkRequest refused(request);
    refused.setUrl(QUrl(QStringLiteral("refused:")));
    return QNetworkAccessManager::createRequest(operation, refused, data);
}
