/*
 * Owns the open drawings and carries them through opening, showing, saving and closing. Opening
 * and creating both go through addDocument, which ends in showDocument, the one place where the
 * window changes to another document. The active document is the one shown, while the current one
 * is what code works on and may differ for a time. Work that would disturb a running command is
 * handed to the interpreter until that command ends. Manager reactors hear of documents, editor
 * reactors of saves and double clicks.
 */
#include "korvo/editor/documents.h"

#include "korvo/desktop/files.h"
#include "korvo/dxf/drawing_file.h"
#include "korvo/editor/interpreter.h"
#include "korvo/editor/notify.h"
#include "korvo/editor/output.h"
#include "korvo/editor/view.h"

namespace {

// Not owned: a reactor has to be removed before it is destroyed. The list is apart from the
// manager's own, since side databases are saved without the manager.
std::vector<KdEditorReactor*> editorReactors;

// Null is ignored, and a reactor added twice is still told only once.
template <class Reactor>
void addOnce(std::vector<Reactor*>& reactors, Reactor* reactor) {
  if (reactor && std::ranges::count(reactors, reactor) == 0) reactors.push_back(reactor);
}

KdApDocument* findDocument(const KdApDocManager& manager, auto matches) {
  for (auto* document : manager.documents())
    if (matches(*document)) return document;
  return nullptr;
}

// When the system cannot resolve the path, it is used as given.
std::filesystem::path absolutePath(const std::filesystem::path& path) {
  std::error_code error;
  const auto absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.lexically_normal();
}

}  // namespace

std::string KdApDocument::title() const {
  return path_.empty() ? fmt::sprintf("图形%d", number_) : path_.filename().string();
}

bool KdApDocument::hasChangedOnDisk() const {
  if (path_.empty()) return false;
  // Compared with the stamp from the last opening or save here. If there was no stamp then, a file
  // that has one now counts as changed.
  const auto now = kdutFileStamp(path_);
  // A file that is gone has nothing left to lose.
  return now && now != stamp_;
}

void kdedAddReactor(KdEditorReactor* reactor) { addOnce(editorReactors, reactor); }
void kdedRemoveReactor(KdEditorReactor* reactor) { std::erase(editorReactors, reactor); }

KdApDocManager* kdDocManagerPtr() {
  static KdApDocManager manager;
  return &manager;
}

void KdApDocManager::addReactor(KdApDocManagerReactor* reactor) { addOnce(reactors_, reactor); }
void KdApDocManager::removeReactor(KdApDocManagerReactor* reactor) { std::erase(reactors_, reactor); }

void KdApDocManager::notifyRestored() {
  if (current_) kdedNotify(reactors_, &KdApDocManagerReactor::documentRestored, *current_);
}

void KdApDocManager::notifyDoubleClick(const KdGePoint3d& point) {
  kdedNotify(editorReactors, &KdEditorReactor::OnDoubleClick, point);
}

std::vector<KdApDocument*> KdApDocManager::documents() const {
  std::vector<KdApDocument*> all;
  for (const auto& document : documents_) all.push_back(document.get());
  return all;
}

KdApDocument* KdApDocManager::currentDocument() const { return current_; }

// Compares addresses only and never looks into the document, so it can be asked about one that may
// have been closed.
bool KdApDocManager::isOpen(const KdApDocument* document) const {
  return findDocument(*this, [&](const KdApDocument& open) { return &open == document; }) != nullptr;
}

KdApDocument* KdApDocManager::documentOf(const KdDbDatabase& database) const {
  return findDocument(*this, [&](const KdApDocument& open) { return &open.database() == &database; });
}

KdApDocument* KdApDocManager::documentAt(const std::filesystem::path& path) const {
  // New drawings have no path yet and never match.
  return findDocument(
      *this, [&](const KdApDocument& open) { return !open.path().empty() && kdutSamePath(open.path(), path); });
}

ErrorStatus KdApDocManager::lockDocument(KdApDocument& document) {
  if (!isOpen(&document)) return ErrorStatus::InvalidInput;
  ++document.writeLocks_;
  return ErrorStatus::Ok;
}

ErrorStatus KdApDocManager::unlockDocument(KdApDocument& document) {
  if (!isOpen(&document)) return ErrorStatus::InvalidInput;
  // Keeps the count from falling below zero.
  if (!document.isWriteLocked()) return ErrorStatus::LockViolation;
  // With two locks held, the first unlocking goes from 2 to 1 and does nothing more. The second
  // reaches 0 and closes the undo step.
  if (--document.writeLocks_ == 0) document.database().history().endStep();
  return ErrorStatus::Ok;
}

// Moves only current_ and the working database, always together. The window stays with active_.
ErrorStatus KdApDocManager::setCurrentDocument(KdApDocument& document) {
  if (!isOpen(&document)) return ErrorStatus::InvalidInput;
  current_ = &document;
  kddbSetCurrentDatabase(&document.database());
  return ErrorStatus::Ok;
}

bool KdApDocManager::isApplicationContext() const { return !kdedInterpreter().isInCommand(); }

void KdApDocManager::executeInApplicationContext(std::function<void()> function) {
  if (isApplicationContext()) return function();
  kdedInterpreter().defer(std::move(function));
}

void KdApDocManager::sendStringToExecute(std::string text) { kdedInterpreter().queueString(text); }

void KdApDocManager::activateDocument(KdApDocument& document) {
  // The function may run much later, so it asks again whether the document is still open and not
  // yet shown.
  executeInApplicationContext([this, wanted = &document] {
    if (isOpen(wanted) && wanted != active_) showDocument(*wanted);
  });
}

void KdApDocManager::showDocument(KdApDocument& document) {
  auto& interpreter = kdedInterpreter();
  // Has to come before active_ changes, so that strings queued for the old document are dealt with
  // while it is still the active one.
  if (active_) interpreter.finishStrings();
  interpreter.selection().clear();
  active_ = &document;
  setCurrentDocument(document);
  kdedNotify(reactors_, &KdApDocManagerReactor::documentBecameCurrent, document);
  // Only now, as the reactors show the panels that take room from the canvas.
  if (!document.database().view) kdedZoomExtents();
  interpreter.refreshWindow();
}

KdApDocument& KdApDocManager::addDocument(std::unique_ptr<KdDbDatabase> database, const std::filesystem::path& path,
                                          std::function<void(KdApDocument&)> prepare) {
  // The list holds pointers, so this reference stays good when the list grows.
  auto& document = *documents_.emplace_back(std::make_unique<KdApDocument>());
  // Turned on only now, so that filling the database from a file is not something to undo.
  database->history().enable();
  database->markSaved();
  document.database_ = std::move(database);
  document.path_ = path;
  if (path.empty()) document.number_ = ++newDrawings_;
  // Before the document is shown, so that the reactors already find its claim, stamp and read-only
  // state in place.
  if (prepare) prepare(document);
  showDocument(document);
  return document;
}

KdApDocument& KdApDocManager::newDocument() { return addDocument(std::make_unique<KdDbDatabase>(), {}); }

KdResult<KdApDocument*> KdApDocManager::openDocument(const std::filesystem::path& path) {
  if (!isApplicationContext()) return KdFailure{"命令执行期间不能打开图形。"};
  if (auto* open = documentAt(path)) {
    activateDocument(*open);
    return open;
  }
  // Claimed and looked at before it is read, so that a change made while it is read is not missed.
  KdFileLock claim;
  const bool held = claim.take(path) == KdFileLock::Outcome::HeldElsewhere;
  const auto stamp = kdutFileStamp(path);
  auto database = kddbReadDrawing(path);
  if (!database) return database.failure();
  // Fetched while the database is still here, as the next statement moves it away. They are
  // printed once the document is shown.
  const std::vector<std::string> notes = kddbReadingNotes(**database);
  auto& document = addDocument(std::move(*database), absolutePath(path), [&](KdApDocument& opened) {
    opened.claim_ = std::move(claim);
    opened.stamp_ = stamp;
    opened.readOnly_ = held;
  });
  for (const std::string& note : notes) kdedPrintLine(note);
  if (held)
    kdedPrintLine(
        fmt::sprintf("“%s”已在另一个程序中打开，现以只读方式打开；要保存改动，请另存为其他文件。", document.title()));
  return &document;
}

KdResult<> KdApDocManager::saveDocument(KdApDocument& document, const std::filesystem::path& path) {
  const auto target = absolutePath(path);
  if (const auto* other = documentAt(target); other && other != &document)
    return KdFailure{fmt::sprintf("“%s”已在另一个标签页中打开，不能覆盖。", other->title())};

  // A save to the document's own file is judged by its claim, any other target by whether someone
  // has it locked.
  const bool own = !document.path_.empty() && kdutSamePath(document.path_, target);
  // The claim is tried again at each save, so a read-only document can be saved once the other
  // program has let go of the file.
  if (own && document.readOnly_ && document.claim_.take(target) == KdFileLock::Outcome::HeldElsewhere)
    return KdFailure{fmt::sprintf("“%s”以只读方式打开，另一个程序仍在编辑它；请另存为其他文件。", document.title())};
  if (!own && kdutIsFileLocked(target))
    return KdFailure{fmt::sprintf("“%s”已在另一个程序中打开，不能覆盖。", target.filename().string())};

  auto& database = document.database();
  kdedNotify(editorReactors, &KdEditorReactor::OnBeginSave, database, target);
  // On failure the path, the claim, the stamp and the saved mark stay as they were, and no
  // completion is announced.
  if (auto saved = kddbSaveDrawing(database, target); !saved) return saved;
  // Before the mark, so that changes made by reactors in OnBeginSave belong to a finished step
  // that the mark covers.
  database.history().endStep();
  database.markSaved();
  document.path_ = target;
  // The saved file is a new one, which the claim on the old one does not cover.
  document.readOnly_ = document.claim_.take(target) == KdFileLock::Outcome::HeldElsewhere;
  // Taken after writing, or the program's own save would look like a change from outside.
  document.stamp_ = kdutFileStamp(target);
  kdedNotify(editorReactors, &KdEditorReactor::OnSaveComplete, database, target);
  return {};
}

void KdApDocManager::closeDocument(KdApDocument& document) {
  // Another document is shown before this one goes, so active_ never points to a destroyed one.
  // Closing the third of four shows the second; closing the first also shows the second.
  if (&document == active_) {
    const auto all = documents();
    const auto place = std::ranges::find(all, &document);
    if (all.size() == 1) {
      newDocument();
    } else {
      showDocument(**(place == all.begin() ? place + 1 : place - 1));
    }
  }
  destroyDocument(document);
}

void KdApDocManager::closeAllDocuments() {
  // Cleared first, as no document takes over here.
  active_ = current_ = nullptr;
  kddbSetCurrentDatabase(nullptr);
  // documents() returns a copy, which lets destroyDocument erase from the list during the loop.
  for (auto* document : documents()) destroyDocument(*document);
  newDrawings_ = 0;
}

void KdApDocManager::destroyDocument(KdApDocument& document) {
  // The reactors must hear of it while the document still exists. After the erasure the reference
  // is dead.
  kdedNotify(reactors_, &KdApDocManagerReactor::documentToBeDestroyed, document);
  std::erase_if(documents_, [&](const auto& open) { return open.get() == &document; });
  kdedInterpreter().refreshWindow();
}

KdResult<> kdedSaveSideDatabase(KdDbDatabase& database, const std::filesystem::path& path) {
  kdedNotify(editorReactors, &KdEditorReactor::OnBeginSave, database, path);
  if (auto saved = kddbSaveDrawingKeepingBackup(database, path); !saved) return saved;
  kdedNotify(editorReactors, &KdEditorReactor::OnSaveComplete, database, path);
  return {};
}
