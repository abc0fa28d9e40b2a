// The project's help-window settings: the settings file, the dialog that
// edits them and the help project written from them.
#include "kurs_support.h"

#include "authoring/edithlp.h"
#include "authoring/hyper.h"
#include "authoring/tables.h"

namespace {

using namespace authoring;
using kurs::Kurs;

std::string position() {
  const auto p = authoring::helpwin_facts().helpposition.all().at(0);
  return p.a + "|" + p.b + "|" + p.c + "|" + p.d + "|" + p.e + "|" + p.f;
}
std::string colour() {
  const auto c = authoring::helpwin_facts().helpcolor.all().at(0);
  return c.r + "," + c.g + "," + c.b;
}

TEST_F(Kurs, SettingsFilesLoadOrGiveTheDefaults) {
  const fs::path cfg = project / "KURS.CFG";
  struct Case {
    const char* file;  // nullptr: no file
    const char* position;
    const char* colour;
    bool asked;
  } cases[] = {
      {nullptr, "KURS|1|676|115|344|865", "255,255,255", false},
      {"helpcolor(\"0\",\"128\",\"255\")\r\nhelpposition(\"Dreiecke \\\"neu\\\"\",\"0\",\"1\",\"2\",\"3\",\"4\")\r\n",
       "Dreiecke \"neu\"|0|1|2|3|4", "0,128,255", false},
      {"helpcolor(\"0\",\"128\",\"255\")\r\n", "KURS|1|676|115|344|865", "255,255,255", false},
      {"helpcolor(\"1\",\"1\",\"1\")\r\nhelpcolor(\"2\",\"2\",\"2\")\r\nhelpposition(\"T\",\"1\",\"1\",\"1\",\"1\",\"1\")\r\n",
       "KURS|1|676|115|344|865", "255,255,255", true},
      {"nonsense\r\n", "KURS|1|676|115|344|865", "255,255,255", true},
  };
  // The question about a damaged file answered No.
  test_SetModalHook([this](Win dlg) {
    boxes.push_back(win_GetText(dlg));
    if (test_FindCtl(dlg, "No")) test_PressText(dlg, "No");
    else test_Close(dlg);
  });
  for (const Case& c : cases) {
    fs::remove(cfg);
    if (c.file) kurs::write(cfg, c.file);
    boxes.clear();
    loadTutCfg(get_cfgfile(project / "KURS.RTF"));
    EXPECT_EQ(position(), c.position) << (c.file ? c.file : "no file");
    EXPECT_EQ(colour(), c.colour);
    EXPECT_EQ(boxes.size(), c.asked ? 1u : 0u);
    EXPECT_EQ(fs::exists(cfg), c.file != nullptr);  // the damaged file stays unless the author says yes
  }
  // Yes to the question deletes the damaged file; the save writes both facts in their order.
  test_PushModalHook([](Win dlg) { test_PressText(dlg, "Yes"); });
  loadTutCfg(cfg);
  EXPECT_FALSE(fs::exists(cfg));
  authoring::helpwin_facts().helpposition.clear();
  authoring::helpwin_facts().helpposition.add({"Dreiecke", "1", "676", "115", "344", "865"});
  ASSERT_TRUE(save_tutcfg(cfg));
  EXPECT_EQ(kurs::read(cfg),
            "helpcolor(\"255\",\"255\",\"255\")\r\nhelpposition(\"Dreiecke\",\"1\",\"676\",\"115\",\"344\",\"865\")\r\n");
}

TEST(HelpPosition, PositionAndSizeAreKeptOnTheScreen) {
  struct Case {
    const char* stored_x;  // the stored X and Y (nullptr: none stored)
    const char* stored_y;
    const char *x, *y, *w, *h;
    const char* result;  // X|Y|W|H
  } cases[] = {
      {"676", "115", "800", "115", "344", "865", "800|115|220|865"},   // moved right: narrower
      {"676", "115", "676", "115", "500", "865", "520|115|500|865"},   // wider: moves left
      {"676", "115", "100", "115", "1500", "865", "100|115|920|865"},  // too wide, moved
      {"676", "115", "676", "115", "344", "990", "676|0|344|985"},     // too high
      {"676", "115", "0676", "115", "500", "865", "0676|115|344|865"}, // "0676" counts as changed
      {"676", "115", "676", "115", "abc", "865", "676|115|abc|865"},   // no number: stored as typed
      {"676", "115", "1500", "115", "344", "865", "1020|115|0|865"},   // off the screen: to its edge first
      {"676", "115", "-30", "2000", "344", "865", "0|985|344|0"},
      {nullptr, nullptr, "800", "115", "344", "865", "676|115|344|865"},
  };
  for (const Case& c : cases) {
    authoring::helpwin_facts().clear();
    if (c.stored_x) authoring::helpwin_facts().helpposition.add({"T", "1", c.stored_x, c.stored_y, "344", "865"});
    assert_helpposition("T", "1", c.x, c.y, c.w, c.h);
    EXPECT_EQ(position(), std::string("T|1|") + c.result) << c.x << " " << c.y << " " << c.w << " " << c.h;
  }
  authoring::helpwin_facts().clear();
}

TEST_F(Kurs, TheSettingsDialogShowsEditsResetsAndCancels) {
  loadTutCfg(project / "KURS.CFG");
  // Shown as stored; a new width and title are stored by OK.
  std::vector<std::string> shown;
  test_PushModalHook([&](Win dlg) {
    for (int id : {305, 302, 303, 304, 307}) shown.push_back(win_GetText(win_GetCtlHandle(dlg, id)));
    shown.push_back(win_IsChecked(win_GetCtlHandle(dlg, 301)) ? "on top" : "not on top");
    win_SetText(win_GetCtlHandle(dlg, 303), "500");
    win_SetText(win_GetCtlHandle(dlg, 307), "Dreiecke");
    test_PressId(dlg, 1);
  });
  EXPECT_TRUE(compsetup());
  EXPECT_EQ(shown, (std::vector<std::string>{"676", "115", "344", "865", "KURS", "on top"}));
  EXPECT_EQ(position(), "Dreiecke|1|520|115|500|865");
  // The colour is taken at once, also when the dialog is then cancelled; Reset then Cancel stores nothing.
  test_SetCommonDialogHook([](const CommonRequest& rq) {
    EXPECT_EQ(rq.kind, CommonRequest::colour);
    CommonAnswer a;
    a.colour = 0xFF8000;  // red in the lowest byte
    return std::optional<CommonAnswer>(a);
  });
  test_PushModalHook([](Win dlg) {
    test_PressId(dlg, 300);
    test_PressId(dlg, 306);
    test_PressId(dlg, 2);
  });
  EXPECT_FALSE(compsetup());
  EXPECT_EQ(colour(), "0,128,255");
  EXPECT_EQ(position(), "Dreiecke|1|520|115|500|865");
  // Reset then OK: the default place, size and on top with the title shown.
  test_PushModalHook([](Win dlg) {
    test_Press(win_GetCtlHandle(dlg, 301));
    test_PressId(dlg, 306);
    test_PressId(dlg, 1);
  });
  EXPECT_TRUE(compsetup());
  EXPECT_EQ(position(), "Dreiecke|1|676|115|344|865");
  // The close box keeps the stored width, and the compile goes on.
  test_PushModalHook([](Win dlg) {
    win_SetText(win_GetCtlHandle(dlg, 303), "100");
    test_Close(dlg);
  });
  EXPECT_TRUE(compsetup());
  EXPECT_EQ(position(), "Dreiecke|1|676|115|344|865");
  // Its help opens the help of the dialog at its page.
  test_PushModalHook([](Win dlg) {
    test_PressId(dlg, 3);
    test_PressId(dlg, 2);
  });
  EXPECT_FALSE(compsetup());
  EXPECT_EQ(test_HelpView().page_id, "settings");
}

// The help project of a new project's defaults, byte for byte; the folder
// Res is made on request when it is missing.
TEST_F(Kurs, TheHelpProjectHoldsItsTenLinesWithTheSettingsAsTyped) {
  authoring::helpwin_facts().helpcolor.add({"255", "255", "255"});
  authoring::helpwin_facts().helpposition.add({"Dreiecke", "1", "676", "115", "344", "abc"});
  const fs::path rtf = project / "KURS.RTF";
  ASSERT_TRUE(write_hpj(rtf));
  const std::string expected = "[OPTIONS]\r\nWARNING=3\r\nREPORT=ON\r\nBMROOT=" + (project / "Res").string() +
                               "\r\nTITLE=Dreiecke\r\n[FILES]\r\n" + rtf.string() +
                               "\r\n[WINDOWS]\r\nmain=,(676,115,344,abc),0,(255,255,255),(192,192,192),1\r\n[CONFIG]\r\n";
  EXPECT_EQ(kurs::read(hlp / "HPJDatei.HPJ"), expected);
  ASSERT_TRUE(write_hpj(rtf));
  EXPECT_EQ(kurs::read(hlp / "HPJDatei.BAK"), expected);  // the one before
  // An RTF file elsewhere: no Res beside it, the author declines, then agrees.
  const fs::path other = home / "A" / "B" / "X.RTF";
  kurs::write(other, "{\\rtf1}");
  test_PushModalHook([](Win dlg) { test_PressText(dlg, "No"); });
  EXPECT_FALSE(write_hpj(other));
  test_PushModalHook([](Win dlg) { test_PressText(dlg, "Yes"); });
  EXPECT_TRUE(write_hpj(other));
  EXPECT_TRUE(fs::is_directory(home / "A" / "B" / "RES"));
  EXPECT_EQ(hlp_target(other), home / "A" / "X.HLP");
  EXPECT_EQ(hlp_target(rtf), projects / "KURS.HLP");
}

}  // namespace
