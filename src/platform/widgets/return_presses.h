#pragma once

class QAbstractButton;

// Return and Enter press the button while it has the focus, as Space does.
// A push button outside a dialog answers Space alone; the test windows'
// Start and Stop are main windows' buttons.
void pressOnReturn(QAbstractButton *button);
