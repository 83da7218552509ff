// The program's arguments, and the run that they ask for.
#include <malloc.h>
#include <algorithm>
#include <array>

#include <cstdlib>
#include <iostream>
#include <span>

#include "korvo/app/application.h"
#include "korvo/app/script/player.h"
#include "korvo/desktop/files.h"
#include "korvo/desktop/text.h"

namespace {

constexpr char kUsage[] = "用法: korvo [DRAWING...] [--script FILE] [--headless]\n";
constexpr int kFailed = 1, kBadArguments = 2;

struct Arguments {
  std::vector<std::filesystem::path> drawings;
  std::optional<std::string> script;
  bool headless = false, help = false;
};

KdResult<Arguments> readArguments(std::span<char*> words) {
  Arguments arguments;
  for (auto next = words.begin(); next != words.end();) {
    const std::string word = *next++;
    if (word == "--script" && next != words.end() && !arguments.script)
      arguments.script = *next++;
    else if (word == "--headless")
      arguments.headless = true;
    else if (word == "--help")
      arguments.help = true;
    else if (word.starts_with('-'))
      return KdFailure{"参数有误: " + word};
    else
      arguments.drawings.push_back(word);
  }
  return arguments;
}

// Threads that make many objects at once, as the cores do when a drawing gets thousands of new entities, each grow a
// heap of their own. The system lets one heap grow at a time and makes every page fault wait meanwhile, so heaps grow
// in large steps. Pages that are never written take no memory.
void growHeapsInLargeSteps() {
  constexpr int kHeapStep = 64 << 20;  // bytes
  mallopt(M_TOP_PAD, kHeapStep);
}

// Without one the toolkit would abort the program.
bool hasDisplay() {
  return std::ranges::any_of(std::array{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}, [](const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
  });
}

int run(KdApplication& application, const Arguments& arguments) {
  application.loadPlugins();
  application.start(arguments.drawings);
  return application.run();
}

// A headless run without a script is a run with an empty one.
int runScript(const Arguments& arguments) {
  const auto bytes = arguments.script ? kdutReadFile(*arguments.script) : KdResult<std::string>();
  const std::string file = arguments.script.value_or("korvo");
  if (!bytes) {
    std::cerr << file << ": " << bytes.why() << '\n';
    return kFailed;
  }

  KdApplication application({.headless = arguments.headless, .endsProcess = true});
  std::optional<KdScriptPlayer> player;
  const auto finished = [&] {
    if (arguments.headless || player->failure()) application.quit();
  };
  player.emplace(application, kdutSplitLines(kdutDecodeText(*bytes)), std::cout,
                 KdScriptPlayer::Options{.unattended = arguments.headless, .finished = finished});
  const int status = run(application, arguments);

  const auto failure = player->failure();
  player.reset();
  if (!failure) return status;
  std::cerr << file << ':' << failure->line << ": " << failure->why << '\n';
  return kFailed;
}

}  // namespace

int main(int argc, char* argv[]) {
  growHeapsInLargeSteps();
  const auto arguments = readArguments({argv + 1, argv + argc});
  if (!arguments) {
    std::cerr << arguments.why() << '\n' << kUsage;
    return kBadArguments;
  }
  if (arguments->help) {
    std::cout << kUsage;
    return 0;
  }
  if (!arguments->headless && !hasDisplay()) {
    std::cerr << "没有可用的显示器；不需要窗口时请加上 --headless。\n";
    return kFailed;
  }
  if (arguments->script || arguments->headless) return runScript(*arguments);
  KdApplication application({.endsProcess = true});
  return run(application, *arguments);
}
