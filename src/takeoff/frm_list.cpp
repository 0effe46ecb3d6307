#include "takeoff/frm_list.h"

#include "core/messages.h"
#include "core/takeoff/coating.h"
#include "core/takeoff/entry.h"
#include "core/takeoff/export.h"
#include "core/takeoff/format.h"
#include "core/takeoff/list_file.h"
#include "exports/list_printer.h"
#include "takeoff/choice_delegate.h"
#include "takeoff/column_fitter.h"
#include "takeoff/file_dialog.h"
#include "takeoff/frm_add_section.h"
#include "takeoff/frm_coatings.h"
#include "takeoff/frm_cutting.h"
#include "takeoff/frm_materials.h"
#include "takeoff/frm_paste_preview.h"
#include "takeoff/items_model.h"
#include "takeoff/list_session.h"
#include "takeoff/quick_entry_line.h"
#include "takeoff/settings.h"
#include "takeoff/summary_model.h"
#include "takeoff/work_progress.h"
#include "text/qt_text.h"
#include "toolkit/events.h"
#include "toolkit/msgbox.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDate>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace tolvara::takeoff {

using text::FromUtf8;
using text::ToUtf8;

namespace {

constexpr auto kListFilter = "材料清单 (*.tolvara)";
const QString kGeometryKey = QStringLiteral("FrmList/geometry");
QTableView* Table(QWidget* parent, const char* name) {
    auto* view = new QTableView(parent);
    view->setObjectName(QString::fromLatin1(name));
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setAlternatingRowColors(true);
    view->verticalHeader()->hide();
    // Every row one line high, so that a list of 100,000 rows scrolls as fast as ten.
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 8);
    view->horizontalHeader()->setHighlightSections(false);
    view->setWordWrap(false);
    return view;
}

}  // namespace

FrmList::FrmList(ListSession* session) : session_(session) {
    setObjectName(QStringLiteral("FrmList"));
    setAttribute(Qt::WA_QuitOnClose, false);
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* entryRow = new QHBoxLayout;
    auto* entryLabel = new QLabel(QStringLiteral("快速录入(&Q)："), central);
    TxtQuickEntry = new QuickEntryLine(central);
    TxtQuickEntry->setPlaceholderText(
        QStringLiteral("按图纸写法输入一行，回车加入：L50*4 6000 10、[20a 6m 4 Q235、"
                       "HN400*200*8*13 12000 2、-10*200 1500 4"));
    TxtQuickEntry->setAccessibleName(QStringLiteral("快速录入"));
    entryLabel->setBuddy(TxtQuickEntry);
    TxtQuickEntry->Entered = [this](const QString& line) { return EnterLine(line); };
    TxtQuickEntry->PastedSchedule = [this] { PasteLines(QApplication::clipboard()->text()); };
    entryRow->addWidget(entryLabel);
    entryRow->addWidget(TxtQuickEntry, 1);
    layout->addLayout(entryRow);
    LblQuickEntryError = new QLabel(central);
    LblQuickEntryError->setObjectName(QStringLiteral("LblQuickEntryError"));
    LblQuickEntryError->setWordWrap(true);
    LblQuickEntryError->setStyleSheet(QStringLiteral("color: #b41414"));
    LblQuickEntryError->hide();
    layout->addWidget(LblQuickEntryError);
    connect(TxtQuickEntry, &QLineEdit::textEdited, LblQuickEntryError, &QWidget::hide);
    Tabs = new QTabWidget(central);
    Tabs->setObjectName(QStringLiteral("Tabs"));

    proxy_ = new QSortFilterProxyModel(this);
    proxy_->setSourceModel(session_->table());
    proxy_->setSortRole(kSortRole);
    proxy_->setSortLocaleAware(true);
    GridList = Table(Tabs, "GridList");
    GridList->setModel(proxy_);
    GridList->setSortingEnabled(true);
    GridList->horizontalHeader()->setSortIndicatorClearable(true);
    GridList->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // The material from the list's table; the coating from its systems, its default or none.
    const auto materials = [this] {
        QStringList names;
        for (const Material& m : session_->list().materials) names << FromUtf8(m.name);
        return names;
    };
    const auto coatings = [this] {
        QStringList names = {FromUtf8(kByDefault), FromUtf8(kNotCoated)};
        for (const CoatingSystem& s : session_->list().coatings) names << FromUtf8(s.name);
        return names;
    };
    GridList->setItemDelegateForColumn(ItemColumnIndex("material"),
                                       new ChoiceDelegate(materials, QStringLiteral("MaterialEditor"), GridList));
    GridList->setItemDelegateForColumn(ItemColumnIndex("coating"),
                                       new ChoiceDelegate(coatings, QStringLiteral("CoatingEditor"), GridList));
    GridList->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
    GridList->setAccessibleName(QStringLiteral("明细"));
    GridList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(GridList, &QWidget::customContextMenuRequested, this, &FrmList::ShowRowMenu);
    Tabs->addTab(GridList, QStringLiteral("明细"));

    // 汇总: the sections by type, size and material, and below them the coating part
    // where rows are painted.
    SummaryPage = new QSplitter(Qt::Vertical, Tabs);
    SummaryPage->setObjectName(QStringLiteral("SummaryPage"));
    SummaryPage->setChildrenCollapsible(false);
    summary_ = new SummaryModel(this);
    auto* sectionPart = new QWidget(SummaryPage);
    auto* sectionLayout = new QVBoxLayout(sectionPart);
    sectionLayout->setContentsMargins(0, 0, 0, 0);
    GridSummary = Table(sectionPart, "GridSummary");
    GridSummary->setModel(summary_);
    GridSummary->setAccessibleName(QStringLiteral("汇总"));
    sectionLayout->addWidget(GridSummary, 1);
    // Rows whose section the program does not know are summed by their text: said under
    // the table, only where there are any.
    LblUnidentified = new QLabel(sectionPart);
    LblUnidentified->setObjectName(QStringLiteral("LblUnidentified"));
    LblUnidentified->setStyleSheet(QStringLiteral("color: %1").arg(UnknownSizeColour().name()));
    LblUnidentified->setToolTip(UnknownSizeTip());
    LblUnidentified->hide();
    sectionLayout->addWidget(LblUnidentified);
    // Under the sections, their material grades with the grand total: what purchasing orders.
    sectionLayout->addWidget(new QLabel(QStringLiteral("按材质小计"), sectionPart));
    grades_ = new GradeModel(this);
    GridGrades = Table(sectionPart, "GridGrades");
    GridGrades->setModel(grades_);
    GridGrades->setAccessibleName(QStringLiteral("按材质小计"));
    sectionLayout->addWidget(GridGrades);
    SummaryPage->addWidget(sectionPart);
    auto* coatingPart = new QWidget(SummaryPage);
    auto* coatingLayout = new QVBoxLayout(coatingPart);
    coatingLayout->setContentsMargins(0, 0, 0, 0);
    auto* coatingTitle = new QLabel(QStringLiteral("涂装（面积为各行的外表面积，不计构件两端）"), coatingPart);
    coatings_ = new CoatingModel(this);
    GridCoatings = Table(coatingPart, "GridCoatings");
    GridCoatings->setModel(coatings_);
    GridCoatings->setAccessibleName(QStringLiteral("涂装"));
    coatingLayout->addWidget(coatingTitle);
    coatingLayout->addWidget(GridCoatings, 1);
    SummaryPage->addWidget(coatingPart);
    SummaryPage->setStretchFactor(0, 3);
    SummaryPage->setStretchFactor(1, 2);
    coatingPart->hide();
    Tabs->addTab(SummaryPage, QStringLiteral("汇总"));
    layout->addWidget(Tabs, 1);

    LblListTotal = new QLabel(central);
    LblListTotal->setObjectName(QStringLiteral("LblListTotal"));
    LblListTotal->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LblListTotal->setAccessibleName(QStringLiteral("合计"));
    layout->addWidget(LblListTotal);
    setCentralWidget(central);

    BuildActions();
    statusBar();

    connect(session_, &ListSession::changed, this, [this] {
        UpdateTotals();
        // The summary is worked out again only where it is seen, once per event.
        if (!summaryStale_) QTimer::singleShot(0, this, &FrmList::RefreshSummary);
        summaryStale_ = true;
        UpdateActions();
    });
    connect(session_, &ListSession::refused, this, &FrmList::Refused);
    connect(session_, &ListSession::autosaveProblem, this, &FrmList::ShowAutosaveProblem);
    connect(Tabs, &QTabWidget::currentChanged, this, &FrmList::RefreshSummary);
    connect(session_, &ListSession::documentChanged, this, &FrmList::UpdateTitle);
    connect(GridList->selectionModel(), &QItemSelectionModel::selectionChanged, this, &FrmList::UpdateActions);
    connect(GridList->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this, &FrmList::UpdateActions);

    QStringList itemKeys, summaryKeys, coatingKeys;
    for (const ItemColumn& c : kItemColumns) itemKeys << FromUtf8(c.key);
    for (const SummaryColumn& c : kSummaryColumns) summaryKeys << FromUtf8(c.key);
    for (const Column<CoatingLine>& c : kCoatingColumns) coatingKeys << FromUtf8(c.key);
    listColumns_ = new ColumnFitter(GridList, QStringLiteral("GridList"), itemKeys);
    summaryColumns_ = new ColumnFitter(GridSummary, QStringLiteral("GridSummary"), summaryKeys);
    new ColumnFitter(GridCoatings, QStringLiteral("GridCoatings"), coatingKeys);

    const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect(0, 0, 1280, 1024);
    resize(std::min(1100, screen.width() * 9 / 10), std::min(640, screen.height() * 8 / 10));
    placed_ = restoreGeometry(Settings().value(kGeometryKey).toByteArray());
    UpdateTitle();
    UpdateTotals();
    UpdateActions();
}

void FrmList::BuildActions() {
    auto action = [this](QMenu* menu, const QString& text, auto slot, const QList<QKeySequence>& keys = {}) {
        QAction* a = menu->addAction(text);
        a->setShortcuts(keys);
        // The toolbar shows the bare name: no mnemonic, no dots.
        QString bare = text;
        bare.remove(QRegularExpression(QStringLiteral("\\(&.\\)|\\.\\.\\.$")));
        a->setIconText(bare);
        a->setToolTip(keys.isEmpty()
                          ? bare
                          : QStringLiteral("%1 (%2)").arg(bare, keys.front().toString(QKeySequence::NativeText)));
        connect(a, &QAction::triggered, this, slot);
        addAction(a);  // shortcuts work from the whole window
        return a;
    };

    QMenu* file = menuBar()->addMenu(QStringLiteral("文件(&F)"));
    QAction* actNew = action(
        file, QStringLiteral("新建(&N)"), [this] { New(); }, QKeySequence::keyBindings(QKeySequence::New));
    QAction* actOpen = action(
        file, QStringLiteral("打开(&O)..."), [this] { Open(); }, QKeySequence::keyBindings(QKeySequence::Open));
    actSave_ = action(
        file, QStringLiteral("保存(&S)"), [this] { Save(); }, QKeySequence::keyBindings(QKeySequence::Save));
    action(file, QStringLiteral("另存为(&A)..."), [this] { SaveAs(); },
           {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)});
    file->addSeparator();
    action(file, QStringLiteral("项目名称(&J)..."), [this] { EditProject(); });
    file->addSeparator();
    QAction* actPrint = action(
        file, QStringLiteral("打印(&P)..."), [this] { PrintPreview(); },
        QKeySequence::keyBindings(QKeySequence::Print));
    file->addSeparator();
    action(
        file, QStringLiteral("关闭(&C)"), [this] { close(); }, QKeySequence::keyBindings(QKeySequence::Close));

    QMenu* edit = menuBar()->addMenu(QStringLiteral("编辑(&E)"));
    actUndo_ = session_->CreateUndoAction(this);
    actUndo_->setShortcuts(QKeySequence::Undo);
    actUndo_->setIconText(QStringLiteral("撤销"));
    actRedo_ = session_->CreateRedoAction(this);
    actRedo_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    actRedo_->setIconText(QStringLiteral("重做"));
    edit->addAction(actUndo_);
    edit->addAction(actRedo_);
    addAction(actUndo_);
    addAction(actRedo_);
    edit->addSeparator();
    // Ctrl+Insert is the platform's second key for copy, and here adds a row by hand:
    // copy keeps its others, so that neither key is ambiguous.
    QList<QKeySequence> copyKeys = QKeySequence::keyBindings(QKeySequence::Copy);
    copyKeys.removeAll(QKeySequence(Qt::CTRL | Qt::Key_Insert));
    actCopy_ = action(
        edit, QStringLiteral("复制(&C)"), [this] { Copy(); }, copyKeys);
    action(
        edit, QStringLiteral("粘贴(&V)"), [this] { Paste(); }, QKeySequence::keyBindings(QKeySequence::Paste));
    actDelete_ = action(edit, QStringLiteral("删除(&D)"), [this] { DeleteRows(); }, {QKeySequence(Qt::Key_Delete)});
    action(edit, QStringLiteral("编辑单元格"),
           [this] {
               if (GridList->currentIndex().isValid()) GridList->edit(GridList->currentIndex());
           },
           {QKeySequence(Qt::Key_F2)});
    edit->addSeparator();
    QAction* actSection = action(edit, QStringLiteral("添加构件(&G)..."), [this] { ShowAddSection(); },
                                 {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A)});
    QAction* actAdd = action(edit, QStringLiteral("手工添加一行(&I)"), [this] { AddHandMadeRow(); },
                             {QKeySequence(Qt::CTRL | Qt::Key_Insert)});
    actUp_ =
        action(edit, QStringLiteral("上移(&U)"), [this] { MoveCurrent(-1); }, {QKeySequence(Qt::ALT | Qt::Key_Up)});
    actDown_ =
        action(edit, QStringLiteral("下移(&W)"), [this] { MoveCurrent(1); }, {QKeySequence(Qt::ALT | Qt::Key_Down)});
    edit->addSeparator();
    action(edit, QStringLiteral("清空清单..."), [this] { ClearList(); });
    action(edit, QStringLiteral("材料与单价(&M)..."), [this] { EditMaterials(); });
    action(edit, QStringLiteral("涂装体系(&T)..."), [this] { EditCoatings(); });

    QMenu* tools = menuBar()->addMenu(QStringLiteral("工具(&T)"));
    QAction* actCutting = action(tools, QStringLiteral("下料优化(&K)..."), [this] { ShowCutting(); },
                                 {QKeySequence(Qt::CTRL | Qt::Key_K)});

    // The tabs from anywhere in the window, the quick-entry line included.
    QMenu* view = menuBar()->addMenu(QStringLiteral("查看(&V)"));
    const auto step = [this](int by) {
        Tabs->setCurrentIndex((Tabs->currentIndex() + by + Tabs->count()) % Tabs->count());
    };
    action(view, QStringLiteral("下一页(&N)"), [step] { step(1); },
           {QKeySequence(Qt::CTRL | Qt::Key_PageDown), QKeySequence(Qt::CTRL | Qt::Key_Tab)});
    action(view, QStringLiteral("上一页(&P)"), [step] { step(-1); },
           {QKeySequence(Qt::CTRL | Qt::Key_PageUp), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)});

    QMenu* exportMenu = menuBar()->addMenu(QStringLiteral("导出(&X)"));
    std::vector<QAction*> actExports;
    for (const exports::FormatInfo& format : exports::kFormats) {
        actExports.push_back(action(exportMenu, FromUtf8(format.name) + QStringLiteral("..."),
                                    [this, f = format.format] { Export(f); }));
    }

    QToolBar* bar = addToolBar(QStringLiteral("工具栏"));
    bar->setObjectName(QStringLiteral("ToolBar"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const auto icon = [this](QAction* a, const char* theme, QStyle::StandardPixmap fallback) {
        a->setIcon(QIcon::fromTheme(QString::fromLatin1(theme), style()->standardIcon(fallback)));
    };
    icon(actNew, "document-new", QStyle::SP_FileIcon);
    icon(actOpen, "document-open", QStyle::SP_DialogOpenButton);
    icon(actSave_, "document-save", QStyle::SP_DialogSaveButton);
    icon(actUndo_, "edit-undo", QStyle::SP_ArrowBack);
    icon(actRedo_, "edit-redo", QStyle::SP_ArrowForward);
    icon(actSection, "list-add", QStyle::SP_FileDialogNewFolder);
    icon(actAdd, "document-edit", QStyle::SP_FileDialogContentsView);
    icon(actDelete_, "edit-delete", QStyle::SP_TrashIcon);
    icon(actUp_, "go-up", QStyle::SP_ArrowUp);
    icon(actDown_, "go-down", QStyle::SP_ArrowDown);
    icon(actPrint, "document-print", QStyle::SP_FileDialogDetailedView);
    for (QAction* a : {actNew, actOpen, actSave_}) bar->addAction(a);
    bar->addSeparator();
    for (QAction* a : {actUndo_, actRedo_}) bar->addAction(a);
    bar->addSeparator();
    for (QAction* a : {actSection, actAdd, actDelete_, actUp_, actDown_}) bar->addAction(a);
    bar->addSeparator();
    bar->addAction(actCutting);
    bar->addSeparator();
    for (QAction* a : actExports) bar->addAction(a);
    bar->addAction(actPrint);
}

void FrmList::ShowAndRaise(const QWidget* beside) {
    if (!placed_ && beside) {
        // This window's frame is not known before it is shown; the other's stands for it.
        const QRect at = Beside(beside->frameGeometry(), beside->frameGeometry().size() - beside->size(), size());
        resize(at.size());
        move(at.topLeft());  // the frame's corner, where setGeometry() would place the inside's
    }
    placed_ = true;
    listColumns_->Fit();
    show();
    raise();
    // Active before the focus goes in, whoever hands out the activation.
    ui::Activate(this);
    // Ready for the first line of the schedule.
    TxtQuickEntry->setFocus(Qt::OtherFocusReason);
}

// Where the list window stands the first time: beside the window it was called
// from, on the side of the screen with the most room, as large as that room allows.
// Where no side leaves room for a window one can work in, the side where it covers
// the least of the other.
QRect FrmList::Beside(const QRect& other, QSize frame, QSize wanted) const {
    const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect(0, 0, 1280, 1024);
    constexpr int kGap = 8;
    const QSize fits = (screen.size() - frame).expandedTo(QSize(1, 1));
    const auto clamp = [](int v, int lo, int hi) { return std::max(lo, std::min(v, hi)); };
    const QSize least = QSize(640, 400).boundedTo(wanted).boundedTo(fits);
    enum Side { kRight, kLeft, kBelow, kAbove };
    QRect best;
    qint64 bestCover = 0;
    for (const Side side : {kRight, kLeft, kBelow, kAbove}) {
        const bool across = side == kRight || side == kLeft;
        // The room between the other window and the screen's edge on this side.
        const QSize room =
            across ? QSize(side == kRight ? screen.right() - other.right() - kGap : other.left() - screen.left() - kGap,
                           screen.height()) -
                         frame
                   : QSize(screen.width(), side == kBelow ? screen.bottom() - other.bottom() - kGap
                                                          : other.top() - screen.top() - kGap) -
                         frame;
        const QSize size = wanted.boundedTo(room.expandedTo(least)).boundedTo(fits);
        const QSize outer = size + frame;
        // Next to the other window, at its top or left, and whole on the screen.
        const int x = side == kRight  ? std::min(other.right() + 1 + kGap, screen.right() + 1 - outer.width())
                      : side == kLeft ? std::max(other.left() - kGap - outer.width(), screen.left())
                                      : clamp(other.left(), screen.left(), screen.right() + 1 - outer.width());
        const int y = side == kBelow   ? std::min(other.bottom() + 1 + kGap, screen.bottom() + 1 - outer.height())
                      : side == kAbove ? std::max(other.top() - kGap - outer.height(), screen.top())
                                       : clamp(other.top(), screen.top(), screen.bottom() + 1 - outer.height());
        const QRect covered = QRect(QPoint(x, y), outer).intersected(other);
        const qint64 cover = covered.isEmpty() ? 0 : qint64(covered.width()) * covered.height();
        const auto area = [](QSize s) { return qint64(s.width()) * s.height(); };
        if (best.isNull() || cover < bestCover || (cover == bestCover && area(size) > area(best.size()))) {
            best = QRect(QPoint(x, y), size);
            bestCover = cover;
        }
    }
    return best;
}

void FrmList::ShowAutosaveProblem(const QString& error) {
    if (error.isEmpty())
        statusBar()->showMessage(QStringLiteral("自动保存已恢复正常"), 5000);
    else
        statusBar()->showMessage(QStringLiteral("自动保存失败：") + error);
}

QString FrmList::BaseName() const {
    return session_->path().isEmpty() ? QStringLiteral("未命名") : QFileInfo(session_->path()).fileName();
}

void FrmList::UpdateTitle() {
    setWindowTitle(QStringLiteral("材料清单 - %1[*]").arg(BaseName()));
    setWindowModified(session_->IsModified());
}

void FrmList::RefreshSummary() {
    if (!summaryStale_ || Tabs->currentWidget() != SummaryPage) return;
    summary_->Recompute(session_->list());
    grades_->Recompute(session_->list(), summary_->rows());
    // As high as its lines, the grand total among them.
    GridGrades->setFixedHeight(GridGrades->horizontalHeader()->height() +
                               GridGrades->verticalHeader()->defaultSectionSize() * std::max(1, grades_->rowCount()) +
                               2 * GridGrades->frameWidth());
    coatings_->Recompute(session_->list());
    summaryStale_ = false;
    const std::size_t unknown = UnidentifiedRows(session_->list());
    LblUnidentified->setText(QStringLiteral("%1 项未识别规格，按文字汇总").arg(unknown));
    LblUnidentified->setVisible(unknown > 0);
    GridCoatings->parentWidget()->setVisible(coatings_->rowCount() > 0);
}

void FrmList::UpdateTotals() { LblListTotal->setText(FromUtf8(TotalsLine(session_->totals()))); }

void FrmList::UpdateActions() {
    const bool any = !SelectedRows().empty();
    const bool ordered = GridList->horizontalHeader()->sortIndicatorSection() < 0;
    actDelete_->setEnabled(any);
    // Moving rows means their order in the list: only while the view shows it.
    actUp_->setEnabled(any && ordered);
    actDown_->setEnabled(any && ordered);
    UpdateTitle();
}

void FrmList::closeEvent(QCloseEvent* e) {
    Settings().setValue(kGeometryKey, saveGeometry());
    hide();
    e->ignore();
}

void FrmList::moveEvent(QMoveEvent* e) {
    QMainWindow::moveEvent(e);
    // Kept for the next time the window is made, wherever the user put it.
    if (isVisible()) Settings().setValue(kGeometryKey, saveGeometry());
}

void FrmList::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    if (isVisible()) Settings().setValue(kGeometryKey, saveGeometry());
}

void FrmList::Refused(int row, int column, const QString& message) {
    const QString heading = FromUtf8(Heading(kItemColumns[static_cast<std::size_t>(column)]));
    ui::MsgBox(this, messages::kCellRefused.With(
                         ToUtf8(QStringLiteral("第 %1 项的“%2”：%3，未作修改。").arg(row + 1).arg(heading, message))));
}

template <typename Failure>
bool FrmList::Done(const Failure& failure, const QString& done) {
    if (failure && failure->cancelled) {
        statusBar()->showMessage(QStringLiteral("已取消"), 5000);
        return false;
    }
    if (failure) {
        ui::MsgBox(this, failure->box.With(failure->text));
        return false;
    }
    statusBar()->showMessage(done, 5000);
    return true;
}

std::vector<int> FrmList::SelectedRows() const {
    std::vector<int> rows;
    for (const QModelIndex& index : GridList->selectionModel()->selectedRows())
        rows.push_back(proxy_->mapToSource(index).row());
    if (rows.empty() && GridList->currentIndex().isValid())
        rows.push_back(proxy_->mapToSource(GridList->currentIndex()).row());
    std::ranges::sort(rows);
    return rows;
}

// ---- the document

bool FrmList::AskToSave() {
    if (!session_->IsModified()) return true;
    const int answer = ui::MsgBox(
        this, messages::kAskToSave.With(ToUtf8(QStringLiteral("“%1”已修改。要保存修改吗？").arg(BaseName()))));
    if (answer == ui::vbYes) return Save();
    return answer == ui::vbNo;
}

QString FrmList::ChooseFile(const QString& title, const QString& filter, const QString& suffix, bool save) {
    return takeoff::ChooseFile(this, title, filter, suffix, save, session_->path());
}

bool FrmList::New() {
    if (!AskToSave()) return false;
    session_->New();
    return true;
}

bool FrmList::Open(const QString& chosen) {
    if (!AskToSave()) return false;
    const QString path =
        chosen.isEmpty() ? ChooseFile(QStringLiteral("打开材料清单"), kListFilter, "tolvara", false) : chosen;
    if (path.isEmpty()) return false;
    const WorkProgress work(this, QStringLiteral("正在打开 %1 …").arg(QFileInfo(path).fileName()));
    return Done(session_->Open(path, work.progress()), QStringLiteral("已打开 %1").arg(path));
}

bool FrmList::Save() {
    if (session_->path().isEmpty()) return SaveAs();
    return Done(session_->Save(), QStringLiteral("已保存 %1").arg(session_->path()));
}

bool FrmList::SaveAs(const QString& chosen) {
    const QString path =
        chosen.isEmpty() ? ChooseFile(QStringLiteral("另存材料清单"), kListFilter, "tolvara", true) : chosen;
    if (path.isEmpty()) return false;
    return Done(session_->SaveAs(path), QStringLiteral("已保存 %1").arg(path));
}

// ---- getting it out

bool FrmList::Export(exports::Format format, const QString& chosen) {
    const exports::FormatInfo& info = exports::Info(format);
    const QString extension = FromUtf8(info.extension);
    const QString path =
        chosen.isEmpty()
            ? takeoff::ChooseFile(this, QStringLiteral("导出 ") + FromUtf8(info.name),
                                  QStringLiteral("%1 (*.%2)").arg(FromUtf8(info.name), extension), extension, true,
                                  session_->path(),
                                  ExportName(session_->list().project, session_->path(), QStringLiteral("材料清单")))
            : chosen;
    if (path.isEmpty()) return false;
    std::optional<ListSession::Failure> failure;
    {
        const WorkProgress work(this, QStringLiteral("正在导出 %1 …").arg(QFileInfo(path).fileName()));
        failure = session_->Export(path, format, work.progress());
    }
    return Done(failure, QStringLiteral("已导出 %1").arg(path));
}

void FrmList::PrintPreview() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    printer.setDocName(QStringLiteral("材料清单"));
    // Turned where the table needs it; the dialog's portrait and landscape then rule.
    session_->FitOrientation(printer);
    QPrintPreviewDialog preview(&printer, this);
    preview.setObjectName(QStringLiteral("PrintPreview"));
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this, &preview](QPrinter* p) {
        const WorkProgress work(&preview, QStringLiteral("正在排版 …"));
        if (session_->Print(*p, work.progress()) == exports::PaintResult::kCancelled) preview.reject();
    });
    preview.exec();
}

void FrmList::Copy() {
    const std::vector<int> rows = SelectedRows();
    QApplication::clipboard()->setMimeData(session_->Copy(rows));
    const std::size_t count = rows.empty() ? session_->list().items.size() : rows.size();
    statusBar()->showMessage(QStringLiteral("已复制 %1 项").arg(count), 5000);
}

void FrmList::Paste() {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!ListSession::HoldsRows(data) && data && data->hasText()) {
        PasteLines(data->text());
        return;
    }
    if (!ListSession::HoldsRows(data)) {
        statusBar()->showMessage(QStringLiteral("剪贴板中没有可粘贴的构件"), 5000);
        return;
    }
    const auto added = session_->Paste(ListSession::CopiedRows(data));
    if (!added.refused.empty()) {
        ui::MsgBox(this, messages::kCannotAdd.With("不能粘贴：" + added.refused));
        return;
    }
    statusBar()->showMessage(QStringLiteral("已粘贴 %1 项").arg(added.count), 5000);
}

bool FrmList::EnterLine(const QString& line) {
    const LineRow row = RowFromLine(ToUtf8(line), session_->list());
    const ListSession::Added added =
        row.item ? session_->Add({*row.item}, QStringLiteral("加入 ") + FromUtf8(row.item->kind + " " + row.item->size))
                 : ListSession::Added{};
    if (!row.item || !added.refused.empty()) {
        LblQuickEntryError->setText(FromUtf8(row.item ? added.refused : row.error));
        LblQuickEntryError->show();
        if (row.column > 0) TxtQuickEntry->setCursorPosition(static_cast<int>(row.column) - 1);
        return false;
    }
    LblQuickEntryError->hide();
    Tabs->setCurrentWidget(GridList);
    GridList->scrollToBottom();
    statusBar()->showMessage(
        QStringLiteral("已加入第 %1 项：%2，%3 kg")
            .arg(added.number)
            .arg(FromUtf8(row.item->kind + " " + row.item->size), FromUtf8(FormatKg(added.weight))),
        8000);
    return true;
}

void FrmList::PasteLines(const QString& text) {
    const std::vector<std::string> lines = PastedLines(ToUtf8(text));
    if (lines.empty()) return;
    FrmPastePreview preview(lines, session_->list(), this);
    if (preview.exec() != QDialog::Accepted || preview.Items().empty()) return;
    const int count = static_cast<int>(preview.Items().size());
    const auto added = session_->Add(preview.Items(), QStringLiteral("粘贴 %1 项").arg(count));
    if (!added.refused.empty()) {
        ui::MsgBox(this, messages::kCannotAdd.With("不能粘贴：" + added.refused));
        return;
    }
    statusBar()->showMessage(QStringLiteral("已粘贴 %1 项，%2 行未加入").arg(count).arg(preview.Refused()), 8000);
}

FrmCutting* FrmList::ShowCutting() {
    if (!cutting_) {
        cutting_ = new FrmCutting(session_, this);
        // The first time over this window, as large as it asks and the screen allows,
        // whole on the screen; this window's frame stands for its own, not yet known.
        const QScreen* on = screen() ? screen() : QGuiApplication::primaryScreen();
        const QRect room = on ? on->availableGeometry() : QRect(0, 0, 1280, 1024);
        const QSize frame = frameGeometry().size() - size();
        const QSize inside = cutting_->size().boundedTo((room.size() - frame).expandedTo(QSize(320, 240)));
        const QSize outer = inside + frame;
        const QPoint centre = frameGeometry().center();
        cutting_->resize(inside);
        cutting_->move(std::clamp(centre.x() - outer.width() / 2, room.left(),
                                  std::max(room.left(), room.right() + 1 - outer.width())),
                       std::clamp(centre.y() - outer.height() / 2, room.top(),
                                  std::max(room.top(), room.bottom() + 1 - outer.height())));
    }
    cutting_->show();
    cutting_->raise();
    ui::Activate(cutting_);
    return cutting_;
}

FrmAddSection* FrmList::ShowAddSection() {
    if (!addSection_) addSection_ = new FrmAddSection(session_, this);
    addSection_->show();
    addSection_->raise();
    addSection_->activateWindow();
    return addSection_;
}

// ---- rows

void FrmList::DeleteRows() {
    std::vector<int> rows = SelectedRows();
    const int count = static_cast<int>(rows.size());
    session_->Remove(std::move(rows), QStringLiteral("删除 %1 项").arg(count));
}

void FrmList::AddHandMadeRow(bool insert) {
    Item item;
    item.kind = "构件";
    item.standard = std::string(kHandMade);
    item.length_mm = 1000;
    item.pieces = 1;
    const QModelIndex current = proxy_->mapToSource(GridList->currentIndex());
    const auto added = insert && current.isValid()
                           ? session_->Insert(current.row(), {std::move(item)}, QStringLiteral("插入行"))
                           : session_->Add({std::move(item)}, QStringLiteral("手工添加一行"));
    if (added.number == 0) return;
    Tabs->setCurrentWidget(GridList);
    const QModelIndex at = proxy_->mapFromSource(session_->table()->index(added.number - 1, ItemColumnIndex("kind")));
    GridList->setCurrentIndex(at);
    GridList->scrollTo(at);
    GridList->edit(at);
}

// The rows' own commands where the pointer is: the selection's, as the 编辑 menu has them.
void FrmList::ShowRowMenu(const QPoint& at) {
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("RowMenu"));
    const bool rows = !SelectedRows().empty();
    const bool sorted = GridList->horizontalHeader()->sortIndicatorSection() >= 0;
    const QModelIndex current = proxy_->mapToSource(GridList->currentIndex());
    const auto add = [&](const QString& text, const QKeySequence& key, bool enabled, auto run) {
        QAction* a = menu.addAction(text, this, run);
        a->setShortcut(key);
        a->setEnabled(enabled);
    };
    add(QStringLiteral("复制"), actCopy_->shortcut(), true, [this] { Copy(); });
    const QMimeData* clip = QApplication::clipboard()->mimeData();
    add(QStringLiteral("粘贴"), QKeySequence::Paste, ListSession::HoldsRows(clip) || (clip && clip->hasText()),
        [this] { Paste(); });
    menu.addSeparator();
    add(QStringLiteral("插入行"), {}, true, [this] { AddHandMadeRow(true); });
    add(QStringLiteral("删除行"), QKeySequence(Qt::Key_Delete), rows, [this] { DeleteRows(); });
    menu.addSeparator();
    add(QStringLiteral("上移"), QKeySequence(Qt::ALT | Qt::Key_Up), !sorted && current.isValid() && current.row() > 0,
        [this] { MoveCurrent(-1); });
    add(QStringLiteral("下移"), QKeySequence(Qt::ALT | Qt::Key_Down),
        !sorted && current.isValid() && current.row() + 1 < proxy_->rowCount(), [this] { MoveCurrent(1); });
    menu.exec(GridList->viewport()->mapToGlobal(at));
}

void FrmList::MoveCurrent(int by) {
    const std::vector<int> rows = SelectedRows();
    if (rows.size() != 1 || GridList->horizontalHeader()->sortIndicatorSection() >= 0) return;
    const int from = rows.front(), to = from + by;
    if (!session_->Move(from, to)) return;
    const QModelIndex at = proxy_->mapFromSource(session_->table()->index(to, GridList->currentIndex().column()));
    GridList->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void FrmList::ClearList() {
    if (session_->list().items.empty()) return;
    if (ui::MsgBox(this, messages::kConfirmClear) != ui::vbOK) return;
    session_->Clear();
}

void FrmList::EditMaterials() {
    FrmMaterials dialog(session_->list(), this);
    if (dialog.exec() != QDialog::Accepted) return;
    session_->SetMaterials(dialog.Materials(), dialog.Renamed());
}

void FrmList::EditCoatings() {
    FrmCoatings dialog(session_->list(), this);
    if (dialog.exec() != QDialog::Accepted) return;
    if (const auto problem = session_->SetCoatings(dialog.Coatings(), dialog.DefaultCoating(), dialog.Renamed()))
        ui::MsgBox(this, messages::kCoatingsRefused.With(*problem));
}

void FrmList::EditProject() {
    bool ok = false;
    const QString project = QInputDialog::getText(this, QStringLiteral("项目名称"), QStringLiteral("项目名称："),
                                                  QLineEdit::Normal, FromUtf8(session_->list().project), &ok);
    if (ok) session_->SetProject(ToUtf8(project));
}

}  // namespace tolvara::takeoff
