// FrondelDemo's resource tables; positions are in dialog units.
#include "LauncherResources.h"

#include "LauncherPictures.h"
#include "QorMfc.h"
#include "Resource.h"

#include <array>

// The IDR_MAINFRAME string below spells the same title in its own literal, so changing this one
// leaves that string as it is.
const char* const kLauncherTitle = "QOR Frondel Demo";

namespace {

// The id given to items never looked up by id: group boxes, labels and most pictures.
const UINT kNoId = 0xFFFF;
// WS_GROUP on every group box ends the radio group before it, and kFirstRadio starts the next one,
// so arrow keys move only among the radios of one box.
const DWORD kGroup = BS_GROUPBOX | WS_GROUP;
const DWORD kFirstRadio = BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP;
const DWORD kRadio = BS_AUTORADIOBUTTON;
const DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
const DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
const DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP;
const DWORD kText = SS_LEFT;

// Tab order; every radio group ends where the next WS_GROUP item starts.
// The page buttons get their addresses when the form is first shown.
const SQorDialogItem kFormItems[] = {
    {IDC_HOME_PICTURE, "STATIC", "#135", SS_BITMAP | SS_NOTIFY, 7, 7, 170, 188},

    {kNoId, "BUTTON", "Window Size", kGroup, 185, 7, 145, 73},
    {IDC_SIZE_640, "BUTTON", "640 x 480", kFirstRadio, 193, 19, 130, 10},
    {IDC_SIZE_800, "BUTTON", "800 x 600", kRadio, 193, 30, 130, 10},
    {IDC_SIZE_1024, "BUTTON", "1024 x 768", kRadio, 193, 41, 130, 10},
    {IDC_SIZE_1280, "BUTTON", "1280 x 960", kRadio, 193, 52, 130, 10},
    {IDC_SIZE_1600, "BUTTON", "1600 x 1200", kRadio, 193, 63, 130, 10},

    {kNoId, "BUTTON", "Scene Aspect Ratio", kGroup, 185, 84, 145, 62},
    {IDC_ASPECT_STANDARD, "BUTTON", "Standard (1.33:1)", kFirstRadio, 193, 96, 130, 10},
    {IDC_ASPECT_WIDESCREEN, "BUTTON", "Widescreen (1.77:1)", kRadio, 193, 107, 130, 10},
    {IDC_ASPECT_CINEMAWIDE, "BUTTON", "CinemaWide (1.83:1)", kRadio, 193, 118, 130, 10},
    {IDC_ASPECT_CINEMASCOPE, "BUTTON", "CinemaScope (2.35:1)", kRadio, 193, 129, 130, 10},

    {kNoId, "BUTTON", "Camera", kGroup, 185, 150, 145, 51},
    {IDC_CAMERA_DAYLIGHT, "BUTTON", "Multiple paths (daylight scenes)", kFirstRadio, 193, 162, 134, 10},
    {IDC_CAMERA_NIGHT, "BUTTON", "Multiple paths (night scene)", kRadio, 193, 173, 134, 10},
    {IDC_CAMERA_SINGLE, "BUTTON", "Single path", kRadio, 193, 184, 134, 10},

    {kNoId, "BUTTON", "Environment", kGroup, 336, 7, 149, 73},
    {IDC_SPRING, "BUTTON", "Spring", kFirstRadio, 344, 19, 136, 10},
    {IDC_FALL, "BUTTON", "Fall", kRadio, 344, 30, 136, 10},
    {IDC_WINTER, "BUTTON", "Winter", kRadio, 344, 41, 136, 10},
    {IDC_NIGHT, "BUTTON", "Night", kRadio, 344, 52, 136, 10},
    {IDC_LOOP, "BUTTON", "Loop through all environments", kRadio, 344, 63, 136, 10},

    {kNoId, "BUTTON", "Dynamic Shadows", kGroup, 336, 84, 149, 70},
    {IDC_DYNAMIC_SHADOWS, "BUTTON", "Enabled", kCheck | WS_GROUP, 344, 96, 80, 10},
    {kNoId, "STATIC", "Shadow buffer 1", kText, 344, 112, 62, 8},
    {IDC_SHADOW_BUFFER1, "COMBOBOX", "", kList, 410, 110, 68, 60},
    {kNoId, "STATIC", "Shadow buffer 2", kText, 344, 127, 62, 8},
    {IDC_SHADOW_BUFFER2, "COMBOBOX", "", kList, 410, 125, 68, 60},
    {IDC_ANIMATED, "BUTTON", "Animated", kCheck, 344, 140, 80, 10},

    {kNoId, "BUTTON", "Miscellaneous", kGroup, 336, 158, 149, 66},
    {IDC_VERTEX_ARRAYS, "BUTTON", "Vertex arrays", kCheck | WS_GROUP, 344, 170, 66, 10},
    {IDC_SOUND, "BUTTON", "Sound", kCheck, 344, 183, 66, 10},
    {IDC_INVERT_MOUSE, "BUTTON", "Invert mouse", kCheck, 344, 196, 66, 10},
    {IDC_LOW_WIND, "BUTTON", "Low wind", kCheck, 344, 209, 66, 10},
    {IDC_LOD, "BUTTON", "Level of detail", kCheck, 414, 170, 68, 10},
    {IDC_16BIT, "BUTTON", "16 bit color", kCheck | WS_DISABLED, 414, 183, 68, 10},
    {IDC_WINDY_BRANCHES, "BUTTON", "Windy branches", kCheck, 414, 196, 68, 10},
    {IDC_FOG, "BUTTON", "Fog", kCheck, 414, 209, 68, 10},

    {ID_APP_ABOUT, "BUTTON", "About Frondel ...", kButton | WS_GROUP, 7, 202, 80, 14},
    {IDC_EXECUTE, "BUTTON", "Execute Frondel Demo", BS_DEFPUSHBUTTON | WS_TABSTOP, 92, 202, 85, 14},

    {kNoId, "BUTTON", "", kGroup, 7, 230, 237, 62},
    {kNoId, "STATIC", "#141", SS_BITMAP, 13, 240, 30, 30},
    {kNoId, "STATIC",
     "Nvidia's Cg language was used to create many of the special effects visible in this demonstration.  "
     "To learn more about Cg please visit the Cg website at:",
     kText, 49, 238, 190, 34},
    {IDC_CG_PAGE, "BUTTON", "", kButton, 49, 274, 190, 13},

    {kNoId, "BUTTON", "", kGroup, 248, 230, 237, 62},
    {kNoId, "STATIC", "#136", SS_BITMAP, 254, 240, 30, 30},
    {kNoId, "STATIC",
     "Every tree of this demonstration is grown, lit and swayed by the wind in real time by the Frondel tree "
     "library.  To learn more about it please visit:",
     kText, 290, 238, 190, 34},
    {IDC_PRODUCT_PAGE, "BUTTON", "", kButton, 290, 274, 190, 13},
};

// A borderless child page of 492 x 299 dialog units. The item count comes from the array, so items
// can be added without touching it.
const SQorDialogTemplate kForm = {IDD_FRONDELDEMO_FORM, "", WS_CHILD, 0, 0, 492, 299, "MS Sans Serif", 8,
                                  kFormItems, sizeof(kFormItems) / sizeof(kFormItems[0])};

// The "#142" text of an SS_BITMAP static names its bitmap by number. LauncherDrawPicture draws
// only 135, 136, 141 and 142, and any other number gives an empty picture.
const SQorDialogItem kAboutItems[] = {
    {kNoId, "STATIC", "#142", SS_BITMAP, 7, 7, 100, 56},
    {kNoId, "STATIC", "QOR Frondel Demo", kText, 7, 66, 186, 8},
    {IDC_PRODUCT_PAGE, "BUTTON", "", kButton, 7, 78, 186, 13},
    {IDOK, "BUTTON", "Close", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 143, 98, 50, 14},
};

// A modal-frame pop-up with a caption and system menu, 200 x 119 dialog units.
const SQorDialogTemplate kAbout = {IDD_ABOUTBOX, "About FrondelDemo", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                   0, 0, 200, 119, "MS Sans Serif", 8,
                                   kAboutItems, sizeof(kAboutItems) / sizeof(kAboutItems[0])};

// The registered dialogs, found by their template ids, so their order here does not matter.
const SQorDialogTemplate* const kDialogs[] = {&kForm, &kAbout};

// The fields of the frame string are separated by '\n', and adjacent separators keep the empty
// fields in place.
const SQorStringResource kStrings[] = {
    {IDR_MAINFRAME, "QOR Frondel Demo\n\nFrond\n\n\nFrondelDemo.Document\nFrond Document"},
    {AFX_IDS_APP_TITLE, kLauncherTitle},
};

} // namespace

HINSTANCE LauncherRegisterResources()
{
    // A function-local static is initialised only once, so later calls return the first handle
    // without registering again, whatever that call returned.
    static const HINSTANCE s_hModule = [] {
        // The pixels live as long as the process: the registry keeps pointers.
        static std::array<SLauncherPicture, 4> s_Pictures;
        // Also static: module.m_pBitmaps points into this array, and each entry points into a
        // vector in s_Pictures.
        static std::array<SQorPictureResource, 4> s_Bitmaps;
        // Paired index by index with s_Pictures; four ids for the four slots of both arrays.
        const UINT ids[] = {IDB_FRONDEL_PICTURE, IDB_PRODUCT_SMALL, IDB_CG_SMALL, IDB_ABOUT_PICTURE};
        for (size_t i = 0; i < s_Pictures.size(); ++i) {
            // The picture is stored before its data() pointer is taken. Assigning to s_Pictures[i]
            // again later could move the buffer that the registered pointer still refers to.
            s_Pictures[i] = LauncherDrawPicture(ids[i]);
            s_Bitmaps[i] = SQorPictureResource{ids[i], s_Pictures[i].m_nWidth, s_Pictures[i].m_nHeight,
                                               s_Pictures[i].m_Pixels.data()};
        }
        SQorResourceModule module;
        module.m_pszName = "FrondelDemo";
        module.m_ppDialogs = kDialogs;
        // Counts come from the arrays themselves, so they stay right when entries are added.
        module.m_nDialogs = sizeof(kDialogs) / sizeof(kDialogs[0]);
        module.m_pStrings = kStrings;
        module.m_nStrings = sizeof(kStrings) / sizeof(kStrings[0]);
        module.m_pBitmaps = s_Bitmaps.data();
        module.m_nBitmaps = s_Bitmaps.size();
        // Dialogs, strings and bitmaps all go to one registration under the name "FrondelDemo".
        return QorRegisterResources(module);
    }();
    return s_hModule;
}
