#pragma once

class QUrl;
class QWidget;

// Hands an address to the system: a web address to the web browser, a mailto: address to the mail program.
// When nothing could be started for it (no browser or mail program set up), the player is told so in a
// message box that shows the address as selectable text, to be copied by hand. True when the system took it.
bool openOrTell(QWidget* parent, const QUrl& url);
