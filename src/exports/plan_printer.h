// A cutting plan on paper, in a PDF and in the window: each group with what to buy
// and every set of bars cut alike drawn to scale (pieces labelled with their length
// and 序号, the kerfs, kept offcuts and scrap told apart), each plate group with
// every set of sheets cut alike drawn to scale, then the rows not cut and the
// purchase order, with page numbers.
#pragma once

#include "core/cutting/plan.h"
#include "core/progress.h"
#include "exports/list_printer.h"

#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>

class QFontMetricsF;
class QPainter;
class QPagedPaintDevice;

namespace tolvara::exports {

// The words the pages and the window say of a group: its heading ("类型 规格 材质（第
// 1、4 项）"), its lines (notes, or why it is not cut, what to buy, the weights, how
// far from the best), and the label of a set of bars ("12,000 mm × 3 根").
QString GroupHeading(const cutting::GroupPlan& group);
QStringList GroupLines(const cutting::GroupPlan& group);
QString BarsLabel(const cutting::Bars& bars);

// One bar of a set, to scale across area (its height the bar's): every piece labelled
// with its length and mark (or 序号), inside where the label fits, else below the bar
// with a leader, in the band BarLeaderHeight gives; equal pieces side by side that
// are too narrow share one label ("300 ×6（GL1）"); a kept offcut with its length.
void PaintBar(QPainter& painter, const QRectF& area, const cutting::GroupPlan& group, const cutting::Bars& bars);
// The height below the bar its leaders take, in the font and device of metrics: 0 when every label fits.
double BarLeaderHeight(const QFontMetricsF& metrics, const QRectF& area, const cutting::GroupPlan& group,
                       const cutting::Bars& bars);

// The same for a plate group: its heading, its lines, the label of a set of sheets
// ("1,500 × 3,000 mm × 2 张（整张，不切）" where the part is the sheet), and one sheet
// of a set, to scale within area (the sheet's length across it, centred): the margin,
// every part with its size and 序号 (转 where it is turned; 整张 where it is the
// sheet, drawn without a margin), the remnant kept hatched with its size.
QString PlateGroupHeading(const cutting::PlateGroupPlan& group);
QStringList PlateGroupLines(const cutting::PlateGroupPlan& group);
QString SheetLabel(const cutting::PlateGroupPlan& group, const cutting::SheetLayout& sheet);
void PaintSheet(QPainter& painter, const QRectF& area, const cutting::PlateGroupPlan& group,
                const cutting::SheetLayout& sheet);
// The height below the sheet that the labels of parts too small for them take, with
// their leaders (0 when every part holds its label).
double SheetLeaderHeight(const QFontMetricsF& metrics, const QRectF& area, const cutting::PlateGroupPlan& group,
                         const cutting::SheetLayout& sheet);
// The height a sheet is drawn at across width.
double SheetHeight(const cutting::SheetLayout& sheet, double width);

// A line of 采购单 as the window and the pages show it: figures with their separators,
// a subtotal's and the total's only in 类型, 材质, kg and 金额.
QStringList PurchaseCells(const cutting::PurchaseLine& line);

// The plan's pages, or (purchase) 采购单 alone under its own title.
PaintResult PaintPlan(QPagedPaintDevice& device, const cutting::Plan& plan, const QString& project, const QString& date,
                      const Progress& progress = {}, bool purchase = false);

// An A4 portrait PDF at path, whole or not at all; nothing on success, else the
// reason (kCancelled when progress stopped it).
std::optional<std::string> WritePlanPdf(const cutting::Plan& plan, const std::string& project, const std::string& path,
                                        const std::string& date, const Progress& progress = {});
std::optional<std::string> WritePurchasePdf(const cutting::Plan& plan, const std::string& project,
                                            const std::string& path, const std::string& date,
                                            const Progress& progress = {});

}  // namespace tolvara::exports
