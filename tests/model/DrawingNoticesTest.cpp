/*
 * Pins how texts are held back to one showing per drawing: BeginDrawingNotices forgets the texts
 * already seen, LogOncePerDrawing keeps a new text as the logger's pending error, and
 * NoteOncePerDrawing passes it to the preset note listener. The logger, the listener and the
 * message list outlive a test, so the tests reset or clear what they use. A separate test covers
 * the catalogue's shape lookup.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/Logger.h"
#include "foundation/PresetLines.h"
#include "model/DrawingNotices.h"
#include "render/Shape.h"

TEST(DrawingNotices, EachTextOnceUntilTheNextDrawingBegins) {
  g_Logger.ResetForTest();
  BeginDrawingNotices();
  EXPECT_TRUE(LogOncePerDrawing(1, "Could not find leaf shape: <OAK>!"));
  EXPECT_FALSE(LogOncePerDrawing(1, "Could not find leaf shape: <OAK>!"));
  EXPECT_TRUE(LogOncePerDrawing(1, "Could not find leaf shape: <ELM>!"));
  EXPECT_EQ(g_Logger.GetPendingErrorText(), "Could not find leaf shape: <ELM>!");
  BeginDrawingNotices();
  EXPECT_TRUE(LogOncePerDrawing(1, "Could not find leaf shape: <OAK>!"));
  // A '%' in the text is never taken as a conversion.
  EXPECT_TRUE(LogOncePerDrawing(1, "100%s sure"));
  EXPECT_EQ(g_Logger.GetPendingErrorText(), "100%s sure");
  g_Logger.ResetForTest();
}

// A note is said to the run's listener, not kept as an error, once in each
// drawing.
TEST(DrawingNotices, ANoteIsSaidOnceUntilTheNextDrawingBeginsAndIsNoError) {
  g_Logger.ResetForTest();
  std::vector<std::string> notes;
  SetPresetNoteListener([&](const std::string& note) { notes.push_back(note); });
  BeginDrawingNotices();
  EXPECT_TRUE(NoteOncePerDrawing("Could not find petal shape ROSE"));
  EXPECT_FALSE(NoteOncePerDrawing("Could not find petal shape ROSE"));
  EXPECT_TRUE(NoteOncePerDrawing("Could not find petal shape 100%s"));
  BeginDrawingNotices();
  EXPECT_TRUE(NoteOncePerDrawing("Could not find petal shape ROSE"));
  // The listener refers to the local notes, so it has to be removed before the vector goes out of
  // scope.
  SetPresetNoteListener({});
  EXPECT_EQ(notes, (std::vector<std::string>{"Could not find petal shape ROSE", "Could not find petal shape 100%s",
                                             "Could not find petal shape ROSE"}));
  EXPECT_FALSE(g_Logger.IsErrorPending());
}

TEST(DrawingNotices, CatalogueLookupIgnoresCaseAndShowsNothing) {
  Messages().Clear();
  const CShape* ivy = FindCatalogShape("LEAVES", "IVY");
  ASSERT_NE(ivy, nullptr);
  EXPECT_STREQ(ivy->GetName(), "LEAVES\\IVY");
  EXPECT_EQ(FindCatalogShape("leaves", "ivy"), ivy);
  // One argument may carry both parts, split by a backslash as in the shape's own name.
  EXPECT_EQ(FindCatalogShape("leaves\\Ivy"), ivy);
  EXPECT_EQ(FindCatalogShape("PETALS", "IVY"), nullptr);
  // An absent part finds nothing and, like a shape asked for under the wrong group, gives no
  // message.
  EXPECT_EQ(FindCatalogShape("LEAVES", nullptr), nullptr);
  EXPECT_EQ(FindCatalogShape(nullptr), nullptr);
  EXPECT_EQ(FindCatalogShape(""), nullptr);
  EXPECT_TRUE(Messages().Texts().empty());
}
