#pragma once

#include <QString>
#include <QUrl>

// Addresses on the maker's web site: the update manifest, the home page and the download page. The host is
// the build's, unless another is given (tests serve the manifest themselves on 127.0.0.1).
class UpdateSite
{
public:
    UpdateSite();
    // A host and port such as "127.0.0.1:8080".
    explicit UpdateSite(const QString& hostAndPort);

    QUrl manifestUrl() const;
    QUrl homePageUrl() const;
    // The manifest names no download address, and an address from the reply would let whoever answers in
    // the maker's name send the player anywhere; the offer leads to the download page of the maker's own
    // site.
    QUrl downloadUrl() const;

private:
    QUrl url(const QString& path) const;

    QString m_host;
};
