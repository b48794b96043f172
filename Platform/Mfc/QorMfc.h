// The MFC subset in one include: windows, message maps, the application,
// dialogs and data exchange, controls, device contexts and GDI objects,
// menus and the single-document classes, over the Win32-shaped window layer.
#ifndef QOR_MFC_H
#define QOR_MFC_H

#include "QorCommonControls.h"
#include "QorMfcApp.h"
#include "QorMfcButton.h"
#include "QorMfcComboBox.h"
#include "QorMfcControlBar.h"
#include "QorMfcDC.h"
#include "QorMfcDataExchange.h"
#include "QorMfcDialog.h"
#include "QorMfcDocument.h"
#include "QorMfcEdit.h"
#include "QorMfcFileDialog.h"
#include "QorMfcGdiObjects.h"
#include "QorMfcHeaderCtrl.h"
#include "QorMfcImageList.h"
#include "QorMfcListBox.h"
#include "QorMfcListCtrl.h"
#include "QorMfcMenu.h"
#include "QorMfcPrintDialog.h"
#include "QorMfcProgressCtrl.h"
#include "QorMfcSliderCtrl.h"
#include "QorMfcSpinButtonCtrl.h"
#include "QorMfcStatic.h"
#include "QorMfcStatusBar.h"
#include "QorMfcStatusBarCtrl.h"
#include "QorMfcToolTipCtrl.h"
#include "QorMfcWnd.h"
#include "QorSystemMetrics.h"
#include "QorToolkit.h"
#include "QorWinMenus.h"

#endif
