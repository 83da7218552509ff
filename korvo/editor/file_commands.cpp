// The commands on whole drawings. What changes the set of open documents waits for the end of the command.
#include "korvo/desktop/files.h"
#include "korvo/dxf/drawing_file.h"
#include "korvo/editor/documents.h"
#include "korvo/editor/host_commands.h"
#include "korvo/editor/interpreter.h"
#include "korvo/editor/output.h"

namespace {

KdApDocManager& manager() { return *kdDocManagerPtr(); }
// Needs an attached window, because the pointer is not tested here. The handlers made in
// kdedAddFileCommands test it before they call an action.
KdEdWindow& window() { return *kdedInterpreter().window(); }

void fail(const std::string& why) {
  kdedReportFailure(why);
  // During shutdown the reason is still reported, but no dialog is opened.
  if (!kdedInterpreter().isShuttingDown()) window().showError(why);
}

// Saving over what another program has written there would lose its work without a word.
bool mayReplace(const KdApDocument& document, const std::filesystem::path& path) {
  // The question comes up only when a document goes back to its own file and that file has
  // changed. Saving under another path passes straight through.
  if (!document.hasChangedOnDisk() || !kdutSamePath(document.path(), path)) return true;
  if (window().askToReplaceChangedFile(document.title())) return true;
  kdedPrintLine("图形未保存，磁盘上的文件保持不变。");
  return false;
}

bool saveTo(KdApDocument& document, const std::filesystem::path& path) {
  if (!mayReplace(document, path)) return false;
  const auto saved = manager().saveDocument(document, path);
  if (saved) {
    kdedPrintLine("已保存 " + document.path().string());
  } else {
    fail("图形未能保存：" + saved.why());
  }
  return static_cast<bool>(saved);
}

bool saveAs(KdApDocument& document) {
  auto suggestion = document.path();
  // A document without a file is offered its title with the drawing extension.
  if (suggestion.empty()) suggestion = document.title().append(kDrawingExtension);
  const auto path = window().askDrawingToSave(suggestion);
  // A dismissed dialog gives no path and counts as not saved. mayDiscard relies on this to keep
  // the document open.
  return path && saveTo(document, *path);
}

bool save(KdApDocument& document) {
  return document.path().empty() ? saveAs(document) : saveTo(document, document.path());
}

// Whether the document may go: it is unchanged, has just been saved, or the user gives its changes up.
bool mayDiscard(KdApDocument& document) {
  if (!document.database().isModified()) return true;
  // Brings the document to the front, so that the user sees which drawing the question is about.
  manager().activateDocument(document);
  const auto wanted = window().askToSaveChanges(document.title());
  // There are three answers. No value means the user backed out, and the document stays; false
  // gives the changes up; true lets it go only if the save succeeds.
  return wanted && (!*wanted || save(document));
}

void openDrawing(const KdApDocument& current) {
  if (const auto path = window().askDrawingToOpen(current.path().parent_path())) kdedOpenDrawing(*path);
}

void closeDrawing(KdApDocument& document) {
  manager().executeInApplicationContext([closing = &document] {
    // Strings still waiting were meant for this document, so they run before it goes.
    kdedInterpreter().finishStrings();
    // Those strings may have closed the document themselves. The pointer is therefore looked up
    // among the open documents before it is dereferenced.
    if (manager().isOpen(closing) && mayDiscard(*closing)) manager().closeDocument(*closing);
  });
}

void quitProgram() {
  kdedInterpreter().finishStrings();
  for (auto* document : manager().documents())
    if (!mayDiscard(*document)) return;
  kdedInterpreter().shutDown();
}

}  // namespace

void kdedOpenDrawing(const std::filesystem::path& path) {
  // The path is captured by value, because the function may run after the caller's own path is
  // gone.
  manager().executeInApplicationContext([path] {
    if (const auto opened = manager().openDocument(path); !opened) fail("图形未能打开：" + opened.why());
  });
}

void kdedAddFileCommands(KdEdCommandStack& stack) {
  const auto add = [&stack](const char* name, std::function<void(KdApDocument&)> action) {
    // The document is looked up each time the command runs, not when it is added. The action is
    // copied into the handler, since the parameter ends with this call.
    stack.addCommand({kHostCommandGroup, name, name, 0, [action] {
                        auto* document = manager().activeDocument();
                        if (document && kdedInterpreter().window()) action(*document);
                      }});
  };
  add("NEW", [](KdApDocument&) { manager().executeInApplicationContext([] { manager().newDocument(); }); });
  add("OPEN", openDrawing);
  add("SAVE", save);
  add("SAVEAS", saveAs);
  add("CLOSE", closeDrawing);
  add("QUIT", [](KdApDocument&) { manager().executeInApplicationContext(quitProgram); });
}
