// The file "cmd.txt", which names the panel's groups and buttons, one to a line:
//
//   kind=dir;text=Plan
//   kind=leaf;text=Add point;cmd=AddPlaneNode
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct CCmdPanelData {
  struct Button {
    std::string caption, command;
  };

  std::string caption;
  std::vector<Button> buttons;
};

// Where the plug-in's library and data files lie.
std::filesystem::path GetModuleFolder();

// Lines that break the rules are passed over, and a file that cannot be read has no groups.
std::vector<CCmdPanelData> LoadCommandFile(const std::filesystem::path& path);
