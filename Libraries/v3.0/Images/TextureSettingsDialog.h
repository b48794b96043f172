// The "Texture Settings" dialog: edits the process-wide default option flags
// that every new image copies, never an existing image.
#ifndef QOR_TEXTURE_SETTINGS_DIALOG_H
#define QOR_TEXTURE_SETTINGS_DIALOG_H

#include "QorMfc.h"
#include "TextureSettings.h"

class CTextureSettingsDialog : public CDialog {
public:
    enum { IDD = 1000 };
    explicit CTextureSettingsDialog(CWnd* parent = nullptr);

    // Exchanged with the radio groups (-1: none) and check boxes.
    int m_nCompression = -1;
    int m_nSize = -1;
    int m_nColorDepth = -1;
    int m_nScaling = -1;
    int m_nResampling = -1;
    int m_bMipmaps = 0;
    int m_bMipmapExtension = 0;
    // The hidden list and check box: 0 on opening, used for nothing.
    int m_nApplyTo = 0;
    int m_bReportLoadInfo = 0;

    STextureSettingsChoices GetChoices() const;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};

// Runs the dialog modally over no parent with the image library's resources
// selected; Cancel (or no display) changes nothing.
void TextureSettingsDialog();

// The image library's resource module (template 1000).
HINSTANCE QorImagesResourceModule();

#endif
