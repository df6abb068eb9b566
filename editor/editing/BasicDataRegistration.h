#pragma once

#include "core/MaterialBasicData.h"
#include "editor/editing/EditResult.h"
#include "editor/editing/MaterialEditor.h"

namespace kolvat {

// Register of the basic data dialog on the material on screen, as every
// change of material values: undo snapshot first and the dirty flag set, then
// the data into the N working rows, all N rows (the settings row too) copied
// into the record table at the material's place, and the size rows
// recalculated with the options just stored.
class BasicDataRegistration {
public:
    // Refused with the no-material notice when no material is on screen;
    // failed, with nothing changed, when the snapshot cannot be written.
    static EditResult apply(MaterialEditor &editor, const MaterialBasicData &data);
};

} // namespace kolvat
