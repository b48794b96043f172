// The image file choice of the texture selector's "Open Texture" and the
// control's "Browse...": the file dialog with its own picture preview, open
// mode, default extension ".tga", every readable image format. A texture
// description's one-line text cannot hold a double quote or a line break,
// so a file whose name has one is refused with a message box naming it.
#ifndef QOR_TEXTURE_FILE_CHOICE_H
#define QOR_TEXTURE_FILE_CHOICE_H

#include <string>

// Whether the description's text form can hold the name.
bool QorIsStorableTextureName(const std::string& path);

// Runs the dialog starting with initialName ("" for none) in the folder of
// folderOf ("" for the dialog's own choice). True with the chosen path when
// the user pressed OK on a storable path of more than 3 characters.
bool QorAskTextureFile(const std::string& initialName, const std::string& folderOf, std::string& path);

#endif
