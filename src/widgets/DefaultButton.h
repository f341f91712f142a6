#pragma once

class QKeyEvent;
class QWidget;

// Qt gives a default button only to dialogs. Tavelo's ordinary windows move the default between their
// buttons as the player works, so each of them hands Return and Enter to this from its keyPressEvent.
// A push button that has the keyboard focus is the one the player means, and is pressed; anywhere else
// the enabled, visible default push button of the window is pressed.
namespace DefaultButton {

bool pressOnReturn(QWidget* window, QKeyEvent* event);

} // namespace DefaultButton
