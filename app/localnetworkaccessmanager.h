#pragma once

#include <QNetworkAccessManager>

// The views may read only what is built in (qrc:) or on this machine (file:); any other request
// is refused, so that no text or setting can make the display reach out to the network.
class LocalNetworkAccessManager : public QNetworkAccessManager
{
    Q_OBJECT

public:
    using QNetworkAccessManager::QNetworkAccessManager;

    static bool isAllowed(const QUrl& url);

protected:
    QNetworkReply* createRequest(Operation operation, const QNetworkRequest& request, QIODevice* data) override;
};
