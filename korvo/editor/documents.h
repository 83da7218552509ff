// The open drawings, and the reactors through which plug-ins hear of what happens to them.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "korvo/database/database.h"
#include "korvo/desktop/file_lock.h"
#include "korvo/desktop/result.h"

class KdApDocument {
 public:
  KdDbDatabase& database() const { return *database_; }
  // Absolute; empty until the drawing is first saved.
  const std::filesystem::path& path() const { return path_; }
  // The file's name, or the one that a new drawing goes by.
  std::string title() const;
  bool isWriteLocked() const { return writeLocks_ > 0; }

  // Another copy of the program had the file open when this one opened it, so it is not saved over.
  bool isReadOnly() const { return readOnly_; }
  // Another program has replaced or changed the file since it was opened or last saved here.
  bool hasChangedOnDisk() const;

 private:
  friend class KdApDocManager;

  std::unique_ptr<KdDbDatabase> database_;
  std::filesystem::path path_;
  KdFileLock claim_;  // on the file at path_, while it is open here
  std::optional<KdFileStamp> stamp_;
  bool readOnly_ = false;
  int number_ = 0;  // counts the new drawings
  int writeLocks_ = 0;
};

class KdApDocManagerReactor {
 public:
  virtual ~KdApDocManagerReactor() = default;
  // The user now works in this document. Also sent for the first one, after the plug-ins have been loaded.
  virtual void documentBecameCurrent(KdApDocument&) {}
  // UNDO or REDO has changed the current document.
  virtual void documentRestored(KdApDocument&) {}
  virtual void documentToBeDestroyed(KdApDocument&) {}
};

class KdEditorReactor {
 public:
  virtual ~KdEditorReactor() = default;
  // While no command runs. Dialogs and prompts may be used here, and what is changed becomes one undo step.
  virtual void OnDoubleClick(const KdGePoint3d&) {}
  // Around the saving of a document; the second only when it succeeded.
  virtual void OnBeginSave(KdDbDatabase&, const std::filesystem::path&) {}
  virtual void OnSaveComplete(KdDbDatabase&, const std::filesystem::path&) {}
};

void kdedAddReactor(KdEditorReactor* reactor);
void kdedRemoveReactor(KdEditorReactor* reactor);

class KdApDocManager {
 public:
  std::vector<KdApDocument*> documents() const;
  KdApDocument* currentDocument() const;
  // Null for a side database.
  KdApDocument* documentOf(const KdDbDatabase& database) const;

  // Locks are counted. Changes made outside a command become one undo step when the last lock is given up.
  ErrorStatus lockDocument(KdApDocument& document);
  ErrorStatus unlockDocument(KdApDocument& document);

  // Makes a document current, and its database the working one, without showing it or telling the reactors.
  ErrorStatus setCurrentDocument(KdApDocument& document);
  // Brings a document before the user: at once, or when the running command has ended.
  void activateDocument(KdApDocument& document);

  // The application context is the time between commands. The function runs at once in it, or else as soon as the
  // running command has ended.
  bool isApplicationContext() const;
  void executeInApplicationContext(std::function<void()> function);
  // In the application context only. Opens and activates a drawing, or activates it when it is open. A drawing that
  // another copy of the program has open is opened read-only, and the command line says so.
  KdResult<KdApDocument*> openDocument(const std::filesystem::path& path);

  // Queues text as if typed into the current document, a blank standing for Enter: "_EditPlaneLine ", "zoom a ".
  // Strings run in order once no command is running, and never answer another command's prompt. Character 27 cancels
  // the running command.
  void sendStringToExecute(std::string text);

  void addReactor(KdApDocManagerReactor* reactor);
  void removeReactor(KdApDocManagerReactor* reactor);

  // The rest is for the host's own commands and window.

  // The document that the window shows.
  KdApDocument* activeDocument() const { return active_; }
  bool isOpen(const KdApDocument* document) const;
  KdApDocument* documentAt(const std::filesystem::path& path) const;
  // Tells the editor reactors. The document then goes by this path. Refuses a file that another copy of the program
  // has open, also the document's own when it was opened read-only and the other copy still has it.
  KdResult<> saveDocument(KdApDocument& document, const std::filesystem::path& path);

  // These three in the application context only, and without a question. An empty drawing follows the last one closed.
  KdApDocument& newDocument();
  void closeDocument(KdApDocument& document);
  void closeAllDocuments();

  void notifyRestored();
  void notifyDoubleClick(const KdGePoint3d& point);

 private:
  KdApDocument& addDocument(std::unique_ptr<KdDbDatabase> database, const std::filesystem::path& path,
                            std::function<void(KdApDocument&)> prepare = {});
  void showDocument(KdApDocument& document);
  void destroyDocument(KdApDocument& document);

  std::vector<std::unique_ptr<KdApDocument>> documents_;
  KdApDocument *current_ = nullptr, *active_ = nullptr;
  std::vector<KdApDocManagerReactor*> reactors_;
  int newDrawings_ = 0;
};

KdApDocManager* kdDocManagerPtr();

// Saves a drawing that is open in no document, such as one that a plug-in has read on the side to change it. The
// editor reactors hear of it as of a document's save, and the file that it replaces is kept as a backup.
KdResult<> kdedSaveSideDatabase(KdDbDatabase& database, const std::filesystem::path& path);
