/*
 * Holds the tip and splash phrase tables and the two small counters that walk through them.
 * CTipState starts from the stored tip counter, wraps round the table, and writes back to the
 * settings only in Accept. CSplashTicks counts timer ticks, and its count also picks the phrase on
 * show. Both counters serve as table indexes, so the order of the rows is the order of display.
 */
#include "app/core/Tips.h"

// The stored counter is a row number, so inserting or moving rows changes which tip a user sees
// next. The array size comes from kNumTips: too many rows do not compile, while too few leave rows
// with a null text at the end. The closing row calls itself the last tip, so new ones belong
// before it.
const TipRow g_Tips[kNumTips] = {
    {"AFTER clicking OK on this dialog, click on this icon in the toolbar to get your first image.", 179},
    {"There is a quick start tutorial which you can see by clicking on \"Quick start tutorials\" in the help menu", 193},
    {"These buttons let you review previously created images. You can also use your keyboard's cursor keys <-- -->",
     180},
    {"Use this icon in the toolbar to create more images in the sequence.", 179},
    {"Clicking on this icon gives you an overview of all the images in this sequence", 182},
    {"It is well worth doing the quick start tutorials.You can find them by clicking on the help menu \"Quick start "
     "tutorial\" item",
     193},
    {"Click on the blue feather to tickle the settings of the current image.", 218},
    {"The top left of the image window tells you which image in the sequence this is.\n\nIn this example, it is image 7 "
     "out of a total of 8 images",
     228},
    {"You can change the pixel size of the image using this icon.", 277},
    {"You can get information about specific topics using the help file. The Index and Search tabs are particularly "
     "useful.",
     229},
    {"Click on this icon if you want inspiration!", 179},
    {"The top left of the image window tells you whether or not tiling is on.\n\nIn this example it is.", 228},
    {"The top left of the image window tells you whether the image is zoomed or not.\n\nIn this example it is, by 10% "
     "(100% = no zoom).",
     228},
    {"Use this icon to get seamless tiles", 207},
    {"You can use the arrow cursor keys (on your keyboard) to navigate within a sequence of images", 194},
    {"Right click on an image to see the context menu", 188},
    {"If it is taking too long to generate an image click on the STOP icon or hit the ESCAPE key", 192},
    {"F7 (or the icon illustrated above) hand TOTAL control over to Zembrax graphics wizard.", 179},
    {"When you choose the tickle option you can then click on the 'Set...' button to get the dialog controlling the "
     "form, color scheme or interpretation.",
     208},
    {"Set the Form panel to Full Auto and click on the big button to experiment randomly with the form and its "
     "settings.",
     273},
    {"Set the Color panel to Full Auto and click on the big button to experiment randomly with the color scheme and "
     "its settings.",
     271},
    {"Set the Interpretation panel to Full Auto and click on the big button to experiment randomly with the "
     "interpretation and its settings.",
     272},
    {"Use this icon to set image size and quality.", 277},
    {"Use these three icons to experiment with the three aspects of the image", 274},
    {"The 'wizard level' sets how freely Zembrax experiments with form, color scheme and interpretation.", 270},
    {"Double clicking on an image will show you the image sequence overview", 278},
    {" + on the numeric keypad will do a pixel zoom IN of the image \n(Control-W return to normal size)", 188},
    {" - on the numeric keypad will do a pixel zoom OUT of the image \n(Control-W return to normal size)", 188},
    {"Control-W will return the image to normal unzoomed size.", 210},
    {"The W key will show you how the current image looks as a web page background", 275},
    {"Use this icon to get immediate, automatic and seamless tiling", 207},
    {"You can add images to be used as the source of color schemes using the Manage Image Schemes menu", 213},
    {"Choosing Auto Setting and Random Colors for the color scheme can result in poke-you-in-the-eye color schemes!",
     188},
    {"High quality images take longer to generate than medium quality images.\n\nYou can change the rendering quality "
     "of an image by clicking on the icon shown above.",
     277},
    {"\"Walk through a wood in October and count the browns: bark, moss, wet leaves and dry ones. No painter's box "
     "holds as many, and none of them quarrel.\"\n\n- from the notebook of a weekend painter",
     189},
    {"This is the last tip. If you have a better memory than I have, you can switch them off now.", 188},
};

// The cast comes before the remainder, so even a negative stored count becomes a valid row; a
// signed remainder could be negative and index before the table. A count equal to kNumTips opens
// row 0 again.
CTipState::CTipState(const CAppSettings& settings)
    : m_iCurrentTip(static_cast<unsigned>(settings.GetTipCount()) % kNumTips), m_bShowAtStart(settings.GetTipsOn()) {}

void CTipState::Accept(CAppSettings& settings) {
  // Advancing first makes the next start open on a new tip: OK on row 3 stores 4, and OK on the
  // last row stores 0. This object moves on too, so a second call would skip a tip.
  NextTip();
  settings.SetTipCount(static_cast<int>(m_iCurrentTip));
  settings.SetTipsOn(m_bShowAtStart);
}

// Display text only, shown in this order, one phrase per tick. The count must match
// kNumSplashPhrases, since a missing entry would be a null pointer that GetPhrase hands out.
const char* const g_SplashPhrases[kNumSplashPhrases] = {
    "Loading DLLs...",
    "Registry settings...",
    "Vic32 autoload...",
    "Static lib...",
    "Dynamic lib...",
    "Effect library core...",
    "Form library core...",
    "Color scheme library core...",
    "Breeding library core...",
    "Link-unlink...",
    "Autoload...",
    "DLL deload...",
    "Don't you just hate the Acqua look graphical cliche?",
    "DLL link...",
    "VIC32.DLL resolve function addresses...",
    "MFC.DLL resolve function addresses...",
    "VIC32.DLL resolve variable addresses...",
    "MFC.DLL resolve variable addresses...",
    "If I see another i-something I think I'm going to screeeeeam!...",
};

bool CSplashTicks::Tick() {
  // Phrase 0 shows before any tick. The first 19 calls raise the count from 0 to 19 and return
  // false; at 19 the remainder in GetPhrase brings phrase 0 back. The 20th call finds 19 > 18 and
  // returns true, 20 * 125 = 2500 ms after the start at the nominal rate. The count then stays at
  // 19, so a late tick gives true again.
  if (m_iTicks > kNumSplashPhrases - 1) return true;
  ++m_iTicks;
  return false;
}
