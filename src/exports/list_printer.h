// The list on paper or in a PDF: the title 材料清单, the project and the date, the
// table with its header on every page, page numbers and the totals; then, where rows
// are painted, the coating part of the summary.
#pragma once

#include "core/progress.h"
#include "core/takeoff/list.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>

class QPagedPaintDevice;
class QPainter;

namespace tolvara::exports {

enum class PaintResult { kPainted, kCancelled, kFailed };

// Paints every page on device (a QPdfWriter or a QPrinter, already set up);
// kFailed when the device cannot be painted on, kCancelled when progress stopped it.
PaintResult PaintList(QPagedPaintDevice& device, const takeoff::List& list, const QString& date,
                      const Progress& progress = {});

// An A4 portrait PDF at path, whole or not at all; nothing on success, else the
// reason (kCancelled when progress stopped it).
std::optional<std::string> WritePdf(const takeoff::List& list, const std::string& path, const std::string& date,
                                    const Progress& progress = {});

// Sets the pages' body font, 宋体 at points, on painter; the height of a line of it,
// with half a line of air.
int UseBodyFont(QPainter& painter, qreal points);

// A PDF at path of A4 portrait pages (margins of 15 mm, 300 dpi) that paint draws,
// written whole or not at all; nothing on success, else the reason.
std::optional<std::string> WriteA4Pdf(const std::string& path, const QString& title,
                                      const std::function<PaintResult(QPagedPaintDevice&)>& paint);

}  // namespace tolvara::exports
