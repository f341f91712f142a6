/*
 * Builds each site address as plain http on one host: the build's, unless a host and port is
 * given.
 */
#include "update/UpdateSite.h"

#include "BuildConfig.h"

UpdateSite::UpdateSite()
    : m_host(QString::fromLatin1(BuildConfig::webHost))
{
}

UpdateSite::UpdateSite(const QString& hostAndPort)
    : m_host(hostAndPort)
{
}

QUrl UpdateSite::url(const QString& path) const
{
    // Each path here begins with a slash, so it joins the host directly.
    return QUrl(QStringLiteral("http://") + m_host + path);
}

QUrl UpdateSite::manifestUrl() const
{
    return url(QStringLiteral("/Updates/tavelo.xml"));
}

QUrl UpdateSite::homePageUrl() const
{
    return url(QStringLiteral("/"));
}

QUrl UpdateSite::downloadUrl() const
{
    return url(QStringLiteral("/download/"));
}
