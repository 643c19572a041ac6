#pragma once

#include <QQmlNetworkAccessManagerFactory>

// Gives the QML engine (and its loader threads) managers that read local files only.
class LocalNetworkAccessManagerFactory : public QQmlNetworkAccessManagerFactory
{
public:
    QNetworkAccessManager* create(QObject* parent) override;
};
