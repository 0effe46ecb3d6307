// The list on paper or in a PDF: the title 材料清单, the project and the date, the
// table with its header on every page, page numbers and the totals.
#pragma once

#include "core/progress.h"
#include "core/takeoff/list.h"

#include <QString>

#include <optional>
#include <string>

class QPagedPaintDevice;

namespace tolvara::takeoff {

enum class PaintResult { kPainted, kCancelled, kFailed };

// Paints every page on device (a QPdfWriter or a QPrinter, already set up);
// kFailed when the device cannot be painted on, kCancelled when progress stopped it.
PaintResult PaintList(QPagedPaintDevice& device, const List& list, const QString& date, const Progress& progress = {});

// An A4 portrait PDF at path, whole or not at all; nothing on success, else the
// reason (kCancelled when progress stopped it).
std::optional<std::string> WritePdf(const List& list, const std::string& path, const std::string& date,
                                    const Progress& progress = {});

}  // namespace tolvara::takeoff
