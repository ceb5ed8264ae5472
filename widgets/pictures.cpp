// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/pictures.h"

#include <wx/icon.h>
#include <wx/image.h>

#include "res/embedded_pictures.h"

// Finds a picture by name and decodes it as PNG, registering the PNG handler when it is first
// needed; a name without data gives an invalid bitmap. ApplicationIcons builds on this and skips
// the sizes whose bitmap is invalid.
wxBitmap EmbeddedBitmap(const std::string& name) {
    const EmbeddedPicture picture = FindEmbeddedPicture(name);
    if (!picture.data) return wxBitmap();
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    return wxBitmap::NewFromPNGData(picture.data, picture.size);
}

wxIconBundle ApplicationIcons() {
    wxIconBundle icons;
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const wxBitmap bitmap = EmbeddedBitmap("icon-" + std::to_string(size));
        if (!bitmap.IsOk()) continue;
        wxIcon icon;
        icon.CopyFromBitmap(bitmap);
        icons.AddIcon(icon);
    }
    return icons;
}
