// Where windows and controls are placed: positions in twips, windows centred.
#pragma once

#include <QWidget>

namespace tolvara::ui {

// Twips to device-independent pixels at the screen's logical DPI (15 twips a
// pixel at 96 dpi).
int Tw(int twips);

// Places w at a position and size given in twips.
template <class W> W* Put(W* w, int left, int top, int width, int height) {
    w->setGeometry(Tw(left), Tw(top), Tw(width), Tw(height));
    return w;
}

// Centres a window on the screen; one larger than the screen (a high scale
// factor on a small screen) keeps its top-left corner, and so its title bar, on it.
void CentreOnScreen(QWidget* window);

}  // namespace tolvara::ui
