// The list on paper or in a PDF: the title 材料清单, the project and the date, the
// table with its header on every page, page numbers and the totals.
#pragma once

#include "core/takeoff/list.h"

#include <QString>

class QPagedPaintDevice;
class QPrinter;

namespace tolvara::takeoff {

// Paints every page on device (a QPdfWriter or a QPrinter, already set up);
// false when the device cannot be painted on.
bool PaintList(QPagedPaintDevice& device, const List& list, const QString& date);

// A4 portrait PDF at path; an error for the user, or empty on success.
QString WritePdf(const List& list, const QString& path, const QString& date);

}  // namespace tolvara::takeoff
