// The worksheet's picture: the welded section with its dimensions A to D, and
// the fillet weld detail with its leg W.
#pragma once

class QIcon;
class QPainter;

namespace tolvara {

// Draws at the worksheet's own twips positions.
void DrawHBeam(QPainter& painter);

// The worksheet's window icon: the section in blue.
QIcon HBeamIcon();

}  // namespace tolvara
