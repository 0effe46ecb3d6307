#include "takeoff/list_session.h"

#include "core/files.h"
#include "core/takeoff/autosave.h"
#include "core/takeoff/coating.h"
#include "core/takeoff/export.h"
#include "core/takeoff/list_file.h"
#include "takeoff/autosaver.h"
#include "takeoff/commands.h"
#include "takeoff/items_model.h"
#include "text/qt_text.h"
#include "toolkit/msgbox.h"

#include <QAction>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMimeData>
#include <QPagedPaintDevice>
#include <QStandardPaths>
#include <QTimer>
#include <QUndoStack>

#include <algorithm>

namespace tolvara::takeoff {

using text::FromUtf8;
using text::ToUtf8;

namespace {
// Each running program takes a slot of its own, so that a second one never
// writes over the first one's autosave.
constexpr int kSlots = 9;

QString SlotName(int slot) { return slot == 1 ? QStringLiteral("autosave") : QStringLiteral("autosave-%1").arg(slot); }

QString Today() { return QDate::currentDate().toString(Qt::ISODate); }
}  // namespace

ListSession::ListSession(QWidget* messageParent)
    : undo_(new QUndoStack(this)),
      model_(new ItemsModel(
          [this](int row, int column, const QString& text) {
              const auto problem = Edit(row, column, text);
              if (problem) emit refused(row, column, *problem);
              return !problem;
          },
          this)) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!folder.isEmpty() && QDir().mkpath(folder)) {
        for (int slot = 1; slot <= kSlots && !lock_; ++slot) {
            auto lock = std::make_unique<QLockFile>(folder + '/' + SlotName(slot) + ".lock");
            // Held as long as the program runs; stale only when its program is gone.
            lock->setStaleLockTime(0);
            if (lock->tryLock(0)) {
                lock_ = std::move(lock);
                autosavePath_ = folder + '/' + SlotName(slot) + ".tolvara";
                // A write cut short by a kill leaves its temporary file; the slot is ours now.
                for (const QString& left :
                     QDir(folder).entryList({'.' + SlotName(slot) + ".tolvara.*.tmp"}, QDir::Files | QDir::Hidden))
                    QFile::remove(folder + '/' + left);
            }
        }
    }
    Restore(messageParent);
    if (!autosavePath_.isEmpty()) {
        autosaver_ = std::make_unique<Autosaver>(ToUtf8(autosavePath_), [this](const std::string& error) {
            QMetaObject::invokeMethod(this, [this, error] { emit autosaveProblem(FromUtf8(error)); });
        });
    }
    // Counted first, so that whoever hears of the change sees it counted.
    connect(model_, &ItemsModel::changed, this, [this] { ++revision_; });
    connect(model_, &ItemsModel::changed, this, &ListSession::ScheduleAutosave);
    connect(model_, &ItemsModel::changed, this, &ListSession::changed);
    connect(undo_, &QUndoStack::cleanChanged, this, &ListSession::documentChanged);
}

ListSession::~ListSession() {
    // What the last change asked for is written before the program goes.
    if (autosavePending_ && autosaver_) autosaver_->Save(model_->list(), {ToUtf8(path_), IsModified()});
    autosaver_.reset();
}

void ListSession::Restore(QWidget* messageParent) {
    if (autosavePath_.isEmpty() || !QFileInfo::exists(autosavePath_)) return;
    // A file beyond what the reader takes is refused by it without being read whole.
    const files::Read file = files::ReadUpTo(ToUtf8(autosavePath_), kMaxFileBytes);
    QString problem = FromUtf8(file.error);
    if (file.bytes) {
        AutosaveRead read = ReadAutosave(*file.bytes, ToUtf8(QFileInfo(autosavePath_).fileName()));
        if (read.list) {
            model_->ReplaceList(std::move(*read.list));
            path_ = FromUtf8(read.meta.path);
            restoredUnsaved_ = read.meta.modified;
            return;
        }
        problem = FromUtf8(read.error);
    }
    // Never dropped: kept aside under a name of its own, and the user told where.
    const QString aside = QFileInfo(autosavePath_)
                              .dir()
                              .filePath(QStringLiteral("unreadable-%1.tolvara")
                                            .arg(QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss-zzz")));
    const bool kept = QFile::rename(autosavePath_, aside);
    const std::string text = ToUtf8(QStringLiteral("上次自动保存的材料清单无法读取：\n%1\n\n%2")
                                        .arg(problem, kept ? QStringLiteral("该文件已另存为：\n") + aside
                                                           : QStringLiteral("该文件仍在：\n") + autosavePath_));
    ui::MsgBox(messageParent, messages::kAutosaveUnreadable.With(text));
    if (!kept) autosavePath_.clear();  // never written over
}

void ListSession::ScheduleAutosave() {
    if (!autosaver_ || autosavePending_) return;
    // Many changes of one event (a paste) make one write.
    autosavePending_ = true;
    QTimer::singleShot(0, this, [this] {
        autosavePending_ = false;
        autosaver_->Save(model_->list(), {ToUtf8(path_), IsModified()});
    });
}

// ---- what the list holds

const List& ListSession::list() const { return model_->list(); }
const Totals& ListSession::totals() const { return model_->totals(); }
RowFigures ListSession::Figures(int row) const { return model_->Figures(row); }
QAbstractItemModel* ListSession::table() const { return model_; }

// ---- changes

ListSession::Added ListSession::Add(std::vector<Item> items, const QString& undoText) {
    return Insert(model_->rowCount(), std::move(items), undoText);
}

ListSession::Added ListSession::Insert(int at, std::vector<Item> items, const QString& undoText) {
    const List& list = model_->list();
    if (items.empty()) return {0, 0, 0, "没有可加入的构件"};
    if (list.items.size() + items.size() > kMaxItems) return {0, 0, 0, "清单最多 " + std::to_string(kMaxItems) + " 项"};
    for (Item& item : items) {
        if (auto problem = CheckFigures(item)) return {0, 0, 0, std::move(*problem)};
        if (!FindMaterial(list, item.material) && !list.materials.empty()) {
            item.material = list.materials.front().name;
            item.price = list.materials.front().price;
        }
        if (item.coating >= static_cast<int>(list.coatings.size())) item.coating = kFollowsDefault;
    }
    const int row = std::clamp(at, 0, model_->rowCount()), count = static_cast<int>(items.size());
    undo_->push(new AddItems(model_, row, std::move(items), undoText));
    double weight = 0;
    for (int r = row; r < row + count; ++r) weight += model_->Figures(r).weight;
    return {row + 1, count, weight, {}};
}

ListSession::Added ListSession::Paste(std::string_view copied) {
    ReadResult read = ReadList(copied, "剪贴板");
    if (!read.list) return {0, 0, 0, read.error};
    // The copied rows' systems by name in this list; the default where it has none of the name.
    for (Item& item : read.list->items) {
        if (item.coating < 0) continue;
        const int here = CoatingNamed(model_->list(), read.list->coatings[static_cast<std::size_t>(item.coating)].name);
        item.coating = here >= 0 ? here : kFollowsDefault;
    }
    const int count = static_cast<int>(read.list->items.size());
    return Add(std::move(read.list->items), QStringLiteral("粘贴 %1 项").arg(count));
}

std::optional<QString> ListSession::Edit(int row, int column, const QString& text) {
    if (row < 0 || row >= model_->rowCount() || column < 0 || column >= static_cast<int>(kItemColumns.size()))
        return QStringLiteral("没有这一格");
    const Item& before = model_->list().items[static_cast<std::size_t>(row)];
    Item after;
    if (const auto problem = EditCell(model_->list(), before, static_cast<std::size_t>(column), ToUtf8(text), after))
        return FromUtf8(*problem);
    if (after != before) undo_->push(new EditItem(model_, row, std::move(after)));
    return std::nullopt;
}

void ListSession::Remove(std::vector<int> rows, const QString& undoText) {
    std::erase_if(rows, [this](int row) { return row < 0 || row >= model_->rowCount(); });
    if (rows.empty()) return;
    undo_->push(new RemoveItems(model_, std::move(rows), undoText));
}

void ListSession::Clear() {
    std::vector<int> rows(static_cast<std::size_t>(model_->rowCount()));
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<int>(i);
    Remove(std::move(rows), QStringLiteral("清空清单"));
}

bool ListSession::Move(int from, int to) {
    const int count = model_->rowCount();
    if (from < 0 || from >= count || to < 0 || to >= count || from == to) return false;
    undo_->push(new MoveItem(model_, from, to));
    return true;
}

void ListSession::SetMaterials(std::vector<Material> materials, Renames renames) {
    if (materials == model_->list().materials && renames.empty()) return;
    undo_->push(new EditMaterials(model_, std::move(materials), std::move(renames)));
}

void ListSession::SetCutting(CuttingSettings settings) {
    if (model_->list().cutting != settings) undo_->push(new EditCutting(model_, std::move(settings)));
}

std::optional<std::string> ListSession::SetCoatings(std::vector<CoatingSystem> coatings, std::string defaultCoating,
                                                    Renames renames) {
    const List& list = model_->list();
    if (auto problem = CheckCoatings(coatings, defaultCoating)) return problem;
    // A system the rows still name cannot go.
    std::vector<int> moves = CoatingMoves(list.coatings, coatings, renames);
    for (const Item& item : list.items) {
        if (item.coating >= 0 && moves[static_cast<std::size_t>(item.coating)] < 0)
            return "涂装体系“" + list.coatings[static_cast<std::size_t>(item.coating)].name +
                   "”仍被清单中的构件使用，不能删除";
    }
    if (coatings == list.coatings && defaultCoating == list.default_coating) return std::nullopt;
    undo_->push(new EditCoatings(model_, std::move(coatings), std::move(defaultCoating), std::move(moves)));
    return std::nullopt;
}

void ListSession::SetProject(std::string project) {
    if (project != model_->list().project) undo_->push(new EditProject(model_, std::move(project)));
}

void ListSession::Undo() { undo_->undo(); }
void ListSession::Redo() { undo_->redo(); }
bool ListSession::CanUndo() const { return undo_->canUndo(); }
int ListSession::UndoSteps() const { return undo_->index(); }

QAction* ListSession::CreateUndoAction(QObject* parent) const {
    return undo_->createUndoAction(parent, QStringLiteral("撤销"));
}

QAction* ListSession::CreateRedoAction(QObject* parent) const {
    return undo_->createRedoAction(parent, QStringLiteral("重做"));
}

// ---- the document

bool ListSession::IsModified() const { return restoredUnsaved_ || !undo_->isClean(); }

void ListSession::SetClean(const QString& path) {
    path_ = path;
    restoredUnsaved_ = false;
    undo_->setClean();
    ScheduleAutosave();
    emit documentChanged();
}

void ListSession::Reset(List list, const QString& path) {
    undo_->clear();
    model_->ReplaceList(std::move(list));
    path_ = path;
    restoredUnsaved_ = false;
    ScheduleAutosave();
    emit documentChanged();
}

void ListSession::New() { Reset(NewList(), {}); }

std::optional<ListSession::Failure> ListSession::Open(const QString& path, const Progress& progress) {
    ReadResult read = OpenListFile(ToUtf8(path), progress);
    if (!read.list) return Failure{messages::kOpenFailed, read.error, read.error == kCancelled};
    Reset(std::move(*read.list), QFileInfo(path).absoluteFilePath());
    return std::nullopt;
}

std::optional<ListSession::Failure> ListSession::Save() { return SaveAs(path_); }

std::optional<ListSession::Failure> ListSession::SaveAs(const QString& path) {
    if (auto problem = SaveListFile(model_->list(), ToUtf8(path)))
        return Failure{messages::kSaveFailed, *problem, false};
    SetClean(QFileInfo(path).absoluteFilePath());
    return std::nullopt;
}

namespace {
// Rows copied here and pasted into another list keep every field.
constexpr auto kItemsMime = "application/x-tolvara-list";
}  // namespace

QMimeData* ListSession::Copy(const std::vector<int>& rows) const {
    const List& list = model_->list();
    std::vector<std::size_t> chosen;
    for (const int row : rows)
        if (row >= 0 && static_cast<std::size_t>(row) < list.items.size())
            chosen.push_back(static_cast<std::size_t>(row));
    auto* data = new QMimeData;
    data->setText(FromUtf8(ToTsv(list, chosen)));
    data->setHtml(FromUtf8(ToHtml(list, chosen)));
    List copied = list;
    if (!chosen.empty()) {
        copied.items.clear();
        for (const std::size_t row : chosen) copied.items.push_back(list.items[row]);
    }
    data->setData(QString::fromLatin1(kItemsMime), QByteArray::fromStdString(WriteList(copied)));
    return data;
}

bool ListSession::HoldsRows(const QMimeData* data) { return data && data->hasFormat(QString::fromLatin1(kItemsMime)); }

std::string ListSession::CopiedRows(const QMimeData* data) {
    if (!HoldsRows(data)) return {};
    return data->data(QString::fromLatin1(kItemsMime)).toStdString();
}

void ListSession::FitOrientation(QPagedPaintDevice& device) const {
    device.setPageOrientation(exports::FittingOrientation(device, model_->list()));
}

exports::PaintResult ListSession::Print(QPagedPaintDevice& device, const Progress& progress) const {
    return exports::PaintList(device, model_->list(), Today(), progress);
}

std::optional<ListSession::Failure> ListSession::Export(const QString& path, exports::Format format,
                                                        const Progress& progress) {
    if (auto problem = exports::Export(model_->list(), ToUtf8(path), format, ToUtf8(Today()), progress))
        return Failure{messages::kExportFailed, *problem, *problem == kCancelled};
    return std::nullopt;
}

QString ListSession::AutosavePath() const { return autosavePath_; }

void ListSession::FlushAutosave() {
    if (!autosaver_) return;
    if (autosavePending_) {
        autosavePending_ = false;
        autosaver_->Save(model_->list(), {ToUtf8(path_), IsModified()});
    }
    autosaver_->Flush();
}

}  // namespace tolvara::takeoff
