/*
 * Writes the basic data dialog's values into the material on screen and stores every row, settings
 * row included. It is refused without a material and stops if the undo snapshot fails, then
 * recalculates and refreshes the header and names.
 */
#include "editor/editing/BasicDataRegistration.h"

namespace kolvat {

EditResult BasicDataRegistration::apply(MaterialEditor &editor, const MaterialBasicData &data)
{
    if (auto refusal = editor.refusalWithoutMaterial())
        return *refusal;
    PriceDocument &doc = editor.document();
    if (auto failed = editor.beginChange())
        return *failed;
    data.storeInto(doc.rows());
    for (int r = 1; r <= doc.rowsPerMaterial(); ++r)
        doc.storeRow(r);
    doc.recalcMaterial();
    EditResult result = editor.wholeMaterialChanged();
    result.refreshHeader = true;
    result.refreshMaterialNames = true;
    return result;
}

} // namespace kolvat
