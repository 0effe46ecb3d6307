#include "takeoff/frm_list.h"

#include "core/messages.h"
#include "core/takeoff/export.h"
#include "core/takeoff/format.h"
#include "core/takeoff/list_file.h"
#include "core/takeoff/xlsx.h"
#include "core/takeoff/entry.h"
#include "takeoff/add_section_dialog.h"
#include "takeoff/commands.h"
#include "takeoff/items_model.h"
#include "takeoff/list_printer.h"
#include "takeoff/list_session.h"
#include "takeoff/material_delegate.h"
#include "takeoff/materials_dialog.h"
#include "takeoff/paste_preview.h"
#include "takeoff/quick_entry_line.h"
#include "takeoff/summary_model.h"
#include "toolkit/events.h"
#include "toolkit/msgbox.h"
#include "toolkit/text.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDate>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QStyle>
#include <QSaveFile>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>

namespace tolvara::takeoff {

using ui::Q;
using ui::S;

namespace {

constexpr auto kListFilter = "材料清单 (*.tolvara)";
// Rows copied here and pasted into another list keep every field.
constexpr auto kItemsMime = "application/x-tolvara-list";

QString Today() { return QDate::currentDate().toString(Qt::ISODate); }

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
    ItemsModel* model = session_->model();

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* entryRow = new QHBoxLayout;
    auto* entryLabel = new QLabel(QStringLiteral("快速录入(&Q)："), central);
    TxtQuickEntry = new QuickEntryLine(central);
    TxtQuickEntry->setPlaceholderText(QStringLiteral("按图纸写法输入一行，回车加入：L50*4 6000 10、[20a 6m 4 Q235、"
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
    proxy_->setSourceModel(model);
    proxy_->setSortRole(ItemsModel::kSortRole);
    proxy_->setSortLocaleAware(true);
    GridList = Table(Tabs, "GridList");
    GridList->setModel(proxy_);
    GridList->setSortingEnabled(true);
    GridList->horizontalHeader()->setSortIndicatorClearable(true);
    GridList->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    GridList->setItemDelegateForColumn(ItemsModel::kMaterial, new MaterialDelegate(model, GridList));
    GridList->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
    GridList->setAccessibleName(QStringLiteral("明细"));
    Tabs->addTab(GridList, QStringLiteral("明细"));

    summary_ = new SummaryModel(this);
    GridSummary = Table(Tabs, "GridSummary");
    GridSummary->setModel(summary_);
    GridSummary->setAccessibleName(QStringLiteral("汇总"));
    Tabs->addTab(GridSummary, QStringLiteral("汇总"));
    layout->addWidget(Tabs, 1);

    LblListTotal = new QLabel(central);
    LblListTotal->setObjectName(QStringLiteral("LblListTotal"));
    LblListTotal->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LblListTotal->setAccessibleName(QStringLiteral("合计"));
    layout->addWidget(LblListTotal);
    setCentralWidget(central);

    BuildActions();
    statusBar();

    connect(model, &ItemsModel::changed, this, [this] {
        UpdateTotals();
        // The summary is worked out again only where it is seen, once per event.
        if (!summaryStale_) QTimer::singleShot(0, this, &FrmList::RefreshSummary);
        summaryStale_ = true;
        UpdateActions();
    });
    connect(model, &ItemsModel::refused, this, &FrmList::Refused);
    connect(Tabs, &QTabWidget::currentChanged, this, &FrmList::RefreshSummary);
    connect(session_, &ListSession::documentChanged, this, &FrmList::UpdateTitle);
    connect(GridList->selectionModel(), &QItemSelectionModel::selectionChanged, this, &FrmList::UpdateActions);
    connect(GridList->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this, &FrmList::UpdateActions);

    connect(model, &QAbstractItemModel::modelReset, this, &FrmList::FitColumns);
    GridList->horizontalHeader()->setStretchLastSection(true);
    GridSummary->horizontalHeader()->setStretchLastSection(true);

    const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect(0, 0, 1280, 1024);
    resize(std::min(1100, screen.width() * 9 / 10), std::min(640, screen.height() * 8 / 10));
    UpdateTitle();
    UpdateTotals();
    UpdateActions();
}

void FrmList::BuildActions() {
    QUndoStack* undo = session_->undoStack();
    auto action = [this](QMenu* menu, const QString& text, auto slot, const QList<QKeySequence>& keys = {}) {
        QAction* a = menu->addAction(text);
        a->setShortcuts(keys);
        // The toolbar shows the bare name: no mnemonic, no dots.
        QString bare = text;
        bare.remove(QRegularExpression(QStringLiteral("\\(&.\\)|\\.\\.\\.$")));
        a->setIconText(bare);
        a->setToolTip(keys.isEmpty() ? bare
                                     : QStringLiteral("%1 (%2)").arg(bare, keys.front().toString(QKeySequence::NativeText)));
        connect(a, &QAction::triggered, this, slot);
        addAction(a);  // shortcuts work from the whole window
        return a;
    };

    QMenu* file = menuBar()->addMenu(QStringLiteral("文件(&F)"));
    QAction* actNew = action(file, QStringLiteral("新建(&N)"), [this] { New(); }, QKeySequence::keyBindings(QKeySequence::New));
    QAction* actOpen = action(file, QStringLiteral("打开(&O)..."), [this] { Open(); }, QKeySequence::keyBindings(QKeySequence::Open));
    actSave_ = action(file, QStringLiteral("保存(&S)"), [this] { Save(); }, QKeySequence::keyBindings(QKeySequence::Save));
    action(file, QStringLiteral("另存为(&A)..."), [this] { SaveAs(); }, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)});
    file->addSeparator();
    action(file, QStringLiteral("项目名称(&J)..."), [this] { EditProject(); });
    file->addSeparator();
    QAction* actPrint = action(file, QStringLiteral("打印(&P)..."), [this] { PrintPreview(); }, QKeySequence::keyBindings(QKeySequence::Print));
    file->addSeparator();
    action(file, QStringLiteral("关闭(&C)"), [this] { close(); }, QKeySequence::keyBindings(QKeySequence::Close));

    QMenu* edit = menuBar()->addMenu(QStringLiteral("编辑(&E)"));
    actUndo_ = undo->createUndoAction(this, QStringLiteral("撤销"));
    actUndo_->setShortcuts(QKeySequence::Undo);
    actUndo_->setIconText(QStringLiteral("撤销"));
    actRedo_ = undo->createRedoAction(this, QStringLiteral("重做"));
    actRedo_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    actRedo_->setIconText(QStringLiteral("重做"));
    edit->addAction(actUndo_);
    edit->addAction(actRedo_);
    addAction(actUndo_);
    addAction(actRedo_);
    edit->addSeparator();
    actCopy_ = action(edit, QStringLiteral("复制(&C)"), [this] { Copy(); }, QKeySequence::keyBindings(QKeySequence::Copy));
    action(edit, QStringLiteral("粘贴(&V)"), [this] { Paste(); }, QKeySequence::keyBindings(QKeySequence::Paste));
    actDelete_ = action(edit, QStringLiteral("删除(&D)"), [this] { DeleteRows(); }, {QKeySequence(Qt::Key_Delete)});
    action(edit, QStringLiteral("编辑单元格"), [this] {
        if (GridList->currentIndex().isValid()) GridList->edit(GridList->currentIndex());
    }, {QKeySequence(Qt::Key_F2)});
    edit->addSeparator();
    QAction* actSection = action(edit, QStringLiteral("添加构件(&G)..."), [this] { ShowAddSection(); },
                                 {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A)});
    QAction* actAdd = action(edit, QStringLiteral("手工添加一行(&I)"), [this] { AddHandMadeRow(); },
                             {QKeySequence(Qt::CTRL | Qt::Key_Insert)});
    actUp_ = action(edit, QStringLiteral("上移(&U)"), [this] { MoveCurrent(-1); }, {QKeySequence(Qt::ALT | Qt::Key_Up)});
    actDown_ = action(edit, QStringLiteral("下移(&W)"), [this] { MoveCurrent(1); }, {QKeySequence(Qt::ALT | Qt::Key_Down)});
    edit->addSeparator();
    action(edit, QStringLiteral("清空清单..."), [this] { ClearList(); });
    action(edit, QStringLiteral("材料与单价(&M)..."), [this] { EditMaterials(); });

    QMenu* exports = menuBar()->addMenu(QStringLiteral("导出(&X)"));
    QAction* actCsv = action(exports, QStringLiteral("CSV 文件..."), [this] { ExportCsv(); });
    QAction* actXlsx = action(exports, QStringLiteral("Excel 工作簿..."), [this] { ExportXlsx(); });
    QAction* actPdf = action(exports, QStringLiteral("PDF 文件..."), [this] { ExportPdf(); });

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
    for (QAction* a : {actCsv, actXlsx, actPdf, actPrint}) bar->addAction(a);
}

void FrmList::ShowAndRaise() {
    FitColumns();
    show();
    raise();
    // Active before the focus goes in, whoever hands out the activation.
    ui::Activate(this);
    // Ready for the first line of the schedule.
    TxtQuickEntry->setFocus(Qt::OtherFocusReason);
}

void FrmList::FitColumns() {
    // Measured on the first rows only, so that a list of 100,000 opens at once.
    for (QTableView* grid : {GridList, GridSummary}) {
        grid->horizontalHeader()->setResizeContentsPrecision(200);
        grid->resizeColumnsToContents();
    }
}

void FrmList::ShowAutosaveProblem(const QString& error) {
    if (error.isEmpty()) statusBar()->showMessage(QStringLiteral("自动保存已恢复正常"), 5000);
    else statusBar()->showMessage(QStringLiteral("自动保存失败：") + error);
}

QString FrmList::BaseName() const {
    return session_->path().isEmpty() ? QStringLiteral("未命名") : QFileInfo(session_->path()).fileName();
}

void FrmList::UpdateTitle() {
    setWindowTitle(QStringLiteral("材料清单 - %1[*]").arg(BaseName()));
    setWindowModified(session_->IsModified());
}

void FrmList::RefreshSummary() {
    if (!summaryStale_ || Tabs->currentWidget() != GridSummary) return;
    summary_->Recompute(session_->model()->list());
    summaryStale_ = false;
    GridSummary->resizeColumnsToContents();
}

void FrmList::UpdateTotals() { LblListTotal->setText(Q(TotalsLine(session_->model()->totals()))); }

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
    hide();
    e->ignore();
}

void FrmList::Error(const QString& text) { ui::MsgBox(this, messages::kExportFailed.With(S(text))); }

void FrmList::Refused(const QModelIndex& index, const QString& message) {
    const QString column = session_->model()->headerData(index.column(), Qt::Horizontal).toString();
    ui::MsgBox(this, messages::kCellRefused.With(S(QStringLiteral("第 %1 项的“%2”：%3，未作修改。")
                                                  .arg(index.row() + 1).arg(column, message))));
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
    const int answer = ui::MsgBox(this, messages::kAskToSave.With(S(
        QStringLiteral("“%1”已修改。要保存修改吗？").arg(BaseName()))));
    if (answer == ui::vbYes) return Save();
    return answer == ui::vbNo;
}

QString FrmList::ChooseFile(const QString& title, const QString& filter, const QString& suffix, bool save) {
    QFileDialog dialog(this, title);
    dialog.setObjectName(QStringLiteral("FileDialog"));
    // Qt's own dialog: the same on every desktop, and reachable by the tests.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(filter);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(suffix);
    if (!session_->path().isEmpty()) {
        const QFileInfo info(session_->path());
        dialog.setDirectory(info.absolutePath());
        if (save) dialog.selectFile(info.completeBaseName() + '.' + suffix);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

bool FrmList::New() {
    if (!AskToSave()) return false;
    session_->Reset(NewList(), {});
    return true;
}

bool FrmList::Open(const QString& chosen) {
    if (!AskToSave()) return false;
    const QString path = chosen.isEmpty() ? ChooseFile(QStringLiteral("打开材料清单"), kListFilter, "tolvara", false) : chosen;
    if (path.isEmpty()) return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ui::MsgBox(this, messages::kOpenFailed.With(S(QStringLiteral("无法打开“%1”：%2").arg(path, file.errorString()))));
        return false;
    }
    const QByteArray bytes = file.read(static_cast<qint64>(kMaxFileBytes) + 1);
    ReadResult read = ReadList(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                               S(QFileInfo(path).fileName()));
    if (!read.list) {
        ui::MsgBox(this, messages::kOpenFailed.With(read.error));
        return false;
    }
    session_->Reset(std::move(*read.list), QFileInfo(path).absoluteFilePath());
    statusBar()->showMessage(QStringLiteral("已打开 %1").arg(path), 5000);
    return true;
}

bool FrmList::WriteBytes(const QString& path, const std::string& bytes) {
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) &&
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size()) &&
        file.commit())
        return true;
    ui::MsgBox(this, messages::kSaveFailed.With(S(
        QStringLiteral("无法写入“%1”：%2\n原有文件未被改动。").arg(path, file.errorString()))));
    return false;
}

bool FrmList::Save() {
    if (session_->path().isEmpty()) return SaveAs();
    if (!WriteBytes(session_->path(), WriteList(session_->model()->list()))) return false;
    session_->SetClean(session_->path());
    statusBar()->showMessage(QStringLiteral("已保存 %1").arg(session_->path()), 5000);
    return true;
}

bool FrmList::SaveAs(const QString& chosen) {
    const QString path = chosen.isEmpty() ? ChooseFile(QStringLiteral("另存材料清单"), kListFilter, "tolvara", true) : chosen;
    if (path.isEmpty()) return false;
    if (!WriteBytes(path, WriteList(session_->model()->list()))) return false;
    session_->SetClean(QFileInfo(path).absoluteFilePath());
    statusBar()->showMessage(QStringLiteral("已保存 %1").arg(path), 5000);
    return true;
}

// ---- getting it out

bool FrmList::ExportCsv(const QString& chosen) {
    const QString path = chosen.isEmpty() ? ChooseFile(QStringLiteral("导出 CSV"), QStringLiteral("CSV 文件 (*.csv)"), "csv", true) : chosen;
    if (path.isEmpty()) return false;
    if (!WriteBytes(path, ToCsv(session_->model()->list()))) return false;
    statusBar()->showMessage(QStringLiteral("已导出 %1").arg(path), 5000);
    return true;
}

bool FrmList::ExportXlsx(const QString& chosen) {
    const QString path = chosen.isEmpty() ? ChooseFile(QStringLiteral("导出 Excel"), QStringLiteral("Excel 工作簿 (*.xlsx)"), "xlsx", true) : chosen;
    if (path.isEmpty()) return false;
    if (const auto error = WriteXlsx(session_->model()->list(), S(path), S(Today()))) {
        Error(QStringLiteral("无法导出“%1”：%2").arg(path, Q(*error)));
        return false;
    }
    statusBar()->showMessage(QStringLiteral("已导出 %1").arg(path), 5000);
    return true;
}

bool FrmList::ExportPdf(const QString& chosen) {
    const QString path = chosen.isEmpty() ? ChooseFile(QStringLiteral("导出 PDF"), QStringLiteral("PDF 文件 (*.pdf)"), "pdf", true) : chosen;
    if (path.isEmpty()) return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString error = WritePdf(session_->model()->list(), path, Today());
    QApplication::restoreOverrideCursor();
    if (!error.isEmpty()) {
        Error(QStringLiteral("无法导出“%1”：%2").arg(path, error));
        return false;
    }
    statusBar()->showMessage(QStringLiteral("已导出 %1").arg(path), 5000);
    return true;
}

void FrmList::PrintPreview() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    printer.setDocName(QStringLiteral("材料清单"));
    QPrintPreviewDialog preview(&printer, this);
    preview.setObjectName(QStringLiteral("PrintPreview"));
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* p) { PaintList(*p, session_->model()->list(), Today()); });
    preview.exec();
}

void FrmList::Copy() {
    std::vector<std::size_t> rows;
    for (int row : SelectedRows()) rows.push_back(static_cast<std::size_t>(row));
    const List& list = session_->model()->list();
    auto* data = new QMimeData;
    data->setText(Q(ToTsv(list, rows)));
    data->setHtml(Q(ToHtml(list, rows)));
    List copied = list;
    copied.items.clear();
    if (rows.empty()) {
        copied.items = list.items;
    } else {
        for (std::size_t row : rows) copied.items.push_back(list.items[row]);
    }
    data->setData(QString::fromLatin1(kItemsMime), QByteArray::fromStdString(WriteList(copied)));
    QApplication::clipboard()->setMimeData(data);
    statusBar()->showMessage(QStringLiteral("已复制 %1 项").arg(rows.empty() ? list.items.size() : rows.size()), 5000);
}

void FrmList::Paste() {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (data && !data->hasFormat(QString::fromLatin1(kItemsMime)) && data->hasText()) {
        PasteLines(data->text());
        return;
    }
    if (!data || !data->hasFormat(QString::fromLatin1(kItemsMime))) {
        statusBar()->showMessage(QStringLiteral("剪贴板中没有可粘贴的构件"), 5000);
        return;
    }
    const QByteArray bytes = data->data(QString::fromLatin1(kItemsMime));
    ReadResult read = ReadList(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), "剪贴板");
    if (!read.list || read.list->items.empty()) return;
    ItemsModel* model = session_->model();
    // Materials this list lacks become its first material, at that material's price.
    std::vector<Item> items = std::move(read.list->items);
    const List& list = model->list();
    for (Item& item : items) {
        if (!FindMaterial(list, item.material) && !list.materials.empty()) item.material = list.materials.front().name;
    }
    const int count = static_cast<int>(items.size());
    session_->undoStack()->push(
        new AddItems(model, model->rowCount(), std::move(items), QStringLiteral("粘贴 %1 项").arg(count)));
    statusBar()->showMessage(QStringLiteral("已粘贴 %1 项").arg(count), 5000);
}

bool FrmList::EnterLine(const QString& line) {
    ItemsModel* model = session_->model();
    const LineRow row = RowFromLine(S(line), model->list());
    if (!row.item) {
        LblQuickEntryError->setText(Q(row.error));
        LblQuickEntryError->show();
        if (row.column > 0) TxtQuickEntry->setCursorPosition(static_cast<int>(row.column) - 1);
        return false;
    }
    LblQuickEntryError->hide();
    const QString what = Q(row.item->kind + " " + row.item->size);
    const double weight = ItemWeight(model->list(), *row.item);
    session_->undoStack()->push(new AddItems(model, model->rowCount(), {*row.item}, QStringLiteral("加入 ") + what));
    Tabs->setCurrentWidget(GridList);
    GridList->scrollToBottom();
    statusBar()->showMessage(QStringLiteral("已加入第 %1 项：%2，%3 kg")
                                 .arg(model->rowCount())
                                 .arg(what, Q(FormatKg(weight))),
                             8000);
    return true;
}

void FrmList::PasteLines(const QString& text) {
    const std::vector<std::string> lines = PastedLines(S(text));
    if (lines.empty()) return;
    PastePreview preview(lines, session_->model()->list(), this);
    if (preview.exec() != QDialog::Accepted || preview.Items().empty()) return;
    ItemsModel* model = session_->model();
    const int count = static_cast<int>(preview.Items().size());
    session_->undoStack()->push(
        new AddItems(model, model->rowCount(), preview.Items(), QStringLiteral("粘贴 %1 项").arg(count)));
    statusBar()->showMessage(QStringLiteral("已粘贴 %1 项，%2 行未加入").arg(count).arg(preview.Refused()), 8000);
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
    if (rows.empty()) return;
    const int count = static_cast<int>(rows.size());
    session_->undoStack()->push(
        new RemoveItems(session_->model(), std::move(rows), QStringLiteral("删除 %1 项").arg(count)));
}

void FrmList::AddHandMadeRow() {
    Item item;
    item.kind = "构件";
    item.standard = std::string(kHandMade);
    item.length_mm = 1000;
    item.pieces = 1;
    const auto added = session_->Add(std::move(item), QStringLiteral("手工添加一行"));
    Tabs->setCurrentWidget(GridList);
    const QModelIndex at = proxy_->mapFromSource(session_->model()->index(added.number - 1, ItemsModel::kKind));
    GridList->setCurrentIndex(at);
    GridList->scrollTo(at);
    GridList->edit(at);
}

void FrmList::MoveCurrent(int by) {
    const std::vector<int> rows = SelectedRows();
    if (rows.size() != 1 || GridList->horizontalHeader()->sortIndicatorSection() >= 0) return;
    const int from = rows.front(), to = from + by;
    if (to < 0 || to >= session_->model()->rowCount()) return;
    session_->undoStack()->push(new MoveItem(session_->model(), from, to));
    const QModelIndex at = proxy_->mapFromSource(session_->model()->index(to, GridList->currentIndex().column()));
    GridList->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void FrmList::ClearList() {
    ItemsModel* model = session_->model();
    if (model->rowCount() == 0) return;
    if (ui::MsgBox(this, messages::kConfirmClear) != ui::vbOK) return;
    std::vector<int> rows(static_cast<std::size_t>(model->rowCount()));
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<int>(i);
    session_->undoStack()->push(new RemoveItems(model, std::move(rows), QStringLiteral("清空清单")));
}

void FrmList::EditMaterials() {
    MaterialsDialog dialog(session_->model()->list(), this);
    if (dialog.exec() != QDialog::Accepted) return;
    session_->undoStack()->push(new takeoff::EditMaterials(session_->model(), dialog.Materials(), dialog.Renamed()));
}

void FrmList::EditProject() {
    bool ok = false;
    const QString project = QInputDialog::getText(this, QStringLiteral("项目名称"), QStringLiteral("项目名称："),
                                                  QLineEdit::Normal, Q(session_->model()->list().project), &ok);
    if (ok && S(project) != session_->model()->list().project)
        session_->undoStack()->push(new takeoff::EditProject(session_->model(), S(project)));
}

}  // namespace tolvara::takeoff
