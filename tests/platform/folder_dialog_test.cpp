// The folder dialog, answered through the common-dialog hook.
#include <gtest/gtest.h>

#include "platform/dialog.h"
#include "platform/testhooks.h"

namespace {

// A hook stands in for the user and answers dlg_GetFolderName twice: first with a relative path,
// then with no answer, which must come back as no folder.
TEST(WS2FolderDialog, GivesTheChosenFolderWhichNeedNotExist) {
  CommonRequest seen;
  test_SetCommonDialogHook([&](const CommonRequest& rq) -> std::optional<CommonAnswer> {
    seen = rq;
    CommonAnswer a;
    a.text = "new/../KURS1/";
    return a;
  });
  auto chosen = dlg_GetFolderName("Folder", "/tmp/ws2-none");
  EXPECT_EQ(seen.kind, CommonRequest::folder);
  EXPECT_EQ(seen.title, "Folder");
  EXPECT_EQ(seen.start_folder, "/tmp/ws2-none");
  ASSERT_TRUE(chosen);
  // The answer is joined to the start folder and tidied: "new/.." cancels out, while the final
  // slash stays.
  EXPECT_EQ(*chosen, "/tmp/ws2-none/KURS1/");

  test_SetCommonDialogHook([](const CommonRequest&) -> std::optional<CommonAnswer> { return std::nullopt; });
  EXPECT_FALSE(dlg_GetFolderName("Folder", "/tmp"));
  // This test has no fixture to clear the hook, so it would otherwise stay set for later tests.
  test_SetCommonDialogHook({});
}

}  // namespace
