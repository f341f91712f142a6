#pragma once

#include "update/UpdateSite.h"

#include <QUrl>
#include <QWidget>

// Shows the product, the running version and the credits, and hands the author's mail address and the
// maker's web site to the system. Its buttons leave it open; its close box or Escape ends it.
class AboutWindow : public QWidget
{
    Q_OBJECT

public:
    explicit AboutWindow(const UpdateSite& site, QWidget* parent = nullptr);

    static QUrl authorMailUrl();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void emailAuthor();
    void visitWebSite();

    UpdateSite m_site;
};
