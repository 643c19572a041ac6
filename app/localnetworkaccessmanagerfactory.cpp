/*
 * Hands the QML engine a new local-only manager owned by parent.
 */
#include "app/localnetworkaccessmanagerfactory.h"

#include "app/localnetworkaccessmanager.h"

QNetworkAccessManager* LocalNetworkAccessManagerFactory::create(QObject* parent)
{
    return new LocalNetworkAccessManager(parent);
}
