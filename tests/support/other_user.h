// Work done as a user whom file modes bind, for tests that the superuser
// would pass only because every file is open to it.
#pragma once

#include <grp.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The user and group "nobody".
inline constexpr uid_t kOtherUser = 65534;
inline constexpr gid_t kOtherGroup = 65534;

// Runs WORK with the effective user and group of nobody (uid and gid 65534,
// no other groups), for whom file modes hold and whose new files are its
// own, and gives what WORK returned; afterwards this process is the
// superuser again. The ids are changed within this process, since a child
// of a process that runs Qt could not draw. Nothing when this process is
// not the superuser and so cannot become another user.
inline std::optional<std::string> as_other_user(const std::function<std::string()>& work) {
  if (::geteuid() != 0) return std::nullopt;
  const int n = ::getgroups(0, nullptr);
  std::vector<gid_t> groups(static_cast<std::size_t>(n > 0 ? n : 0));
  if (n > 0 && ::getgroups(n, groups.data()) != n) return std::nullopt;
  struct Back {
    const std::vector<gid_t>& groups;
    ~Back() {
      if (::seteuid(0) != 0 || ::setegid(0) != 0 || ::setgroups(groups.size(), groups.data()) != 0) std::abort();
    }
  };
  if (::setgroups(0, nullptr) != 0) return std::nullopt;
  const Back back{groups};
  if (::setegid(kOtherGroup) != 0 || ::seteuid(kOtherUser) != 0) return std::nullopt;
  return work();
}

// Gives the tree at ROOT, itself and everything below it (links as they
// stand), to nobody; false when some entry cannot be given.
inline bool give_tree_to_other_user(const std::filesystem::path& root) {
  if (::chown(root.c_str(), kOtherUser, kOtherGroup) != 0) return false;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root))
    if (::lchown(e.path().c_str(), kOtherUser, kOtherGroup) != 0) return false;
  return true;
}
