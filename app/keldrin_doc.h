#pragma once
// The one document. The program's data lives in the project and its current
// structure; the document only holds the background brush of the view.

#include "graphics/canvas.h"

class CKeldrinDoc {
public:
    // The view starts black until its first paint applies the saved setting.
    gfx::Colour backgroundBrush = gfx::BLACK;
};
