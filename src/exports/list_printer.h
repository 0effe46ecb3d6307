// The list on paper or in a PDF: the title 材料清单, the project, the date and the
// page on every page, the table with its header on every page and the totals; then
// 汇总 by section and by grade, and where rows are painted the coating part.
#pragma once

#include "core/progress.h"
#include "core/takeoff/list.h"

#include <QPageLayout>
#include <QPageSize>
#include <QString>

#include <functional>
#include <optional>
#include <string>

class QPagedPaintDevice;
class QPainter;

namespace tolvara::exports {

enum class PaintResult { kPainted, kCancelled, kFailed };

// The paper of a list's PDF: its size, and which way up (kAuto: upright where the
// table fits, else turned).
enum class PaperSize { kA4, kA3 };
enum class Orientation { kAuto, kPortrait, kLandscape };
struct PageOptions {
    PaperSize size = PaperSize::kA4;
    Orientation orientation = Orientation::kAuto;
};

// Paints every page on device (a QPdfWriter or a QPrinter, already set up): every
// page headed by the project, the date and its number; the rows, every cell whole
// (a text too long for its column goes on to more lines); then 汇总 by section and by
// material grade. With fitOrientation the page turns landscape where the table is
// wider than the page upright. kFailed when the device cannot be painted on,
// kCancelled when progress stopped it.
PaintResult PaintList(QPagedPaintDevice& device, const takeoff::List& list, const QString& date,
                      const Progress& progress = {}, bool fitOrientation = false);

// The orientation the list's table fits on device's paper: upright where it can.
QPageLayout::Orientation FittingOrientation(QPagedPaintDevice& device, const takeoff::List& list);

// A PDF at path, whole or not at all; nothing on success, else the reason (kCancelled
// when progress stopped it). Upright unless the table needs the page turned, or as
// the options say.
std::optional<std::string> WritePdf(const takeoff::List& list, const std::string& path, const std::string& date,
                                    const Progress& progress = {}, const PageOptions& page = {});

// Sets the pages' body font, 宋体 at points, on painter; the height of a line of it,
// with half a line of air.
int UseBodyFont(QPainter& painter, qreal points);

// A PDF at path of pages (margins of 15 mm, 300 dpi) that paint draws, written whole
// or not at all; nothing on success, else the reason. WriteA4Pdf: A4 portrait.
std::optional<std::string> WriteA4Pdf(const std::string& path, const QString& title,
                                      const std::function<PaintResult(QPagedPaintDevice&)>& paint);
std::optional<std::string> WritePdfPages(const std::string& path, const QString& title, QPageSize::PageSizeId size,
                                         QPageLayout::Orientation orientation,
                                         const std::function<PaintResult(QPagedPaintDevice&)>& paint);

}  // namespace tolvara::exports
