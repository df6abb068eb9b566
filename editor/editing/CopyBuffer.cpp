#include "editor/editing/CopyBuffer.h"

#include "core/PriceDocument.h"
#include "editor/editing/MaterialEditor.h"

#include <algorithm>
#include <cstring>

namespace kolvat {

namespace {

// Byte ranges of the record that each pair carries. The seven unit prices
// (cost, LEVEL1..5, list) and the 24 cost element values each lie in one
// run of the record.
constexpr int UnitPricesBegin = PriceRecord::CostPriceOffset;
constexpr int UnitPricesEnd = PriceRecord::ListPriceOffset + 8;
constexpr int CostElementsBegin = PriceRecord::MaterialQtyOffset;
constexpr int CostElementsEnd = PriceRecord::OtherRateOffset + 8;

static_assert((UnitPricesEnd - UnitPricesBegin) / 8 == 7);
static_assert(UnitPricesEnd == CostElementsBegin);
static_assert((CostElementsEnd - CostElementsBegin) / 8 == 24);

void copyRange(const PriceRecord &from, PriceRecord &to, int begin, int end)
{
    QByteArray bytes = to.toBytes();
    std::memcpy(bytes.data() + begin, from.constData() + begin, std::size_t(end - begin));
    to = PriceRecord::fromBytes(bytes);
}

} // namespace

CopyBuffer::CopyBuffer(int rowsPerMaterial)
    : rows_(std::max(rowsPerMaterial, 2))
{ }

bool CopyBuffer::isPasteEnabled(int pair) const
{
    return pair >= 1 && pair <= PairCount && enabled_[pair - 1];
}

void CopyBuffer::copyFields(int pair, const PriceRecord &from, PriceRecord &to, bool settingsRow)
{
    switch (pair) {
    case 1: {
        const Fixed key = to.recordKey();
        to = from;
        to.setRecordKey(key);
        break;
    }
    case 2: copyRange(from, to, UnitPricesBegin, UnitPricesEnd); break;
    case 3: copyRange(from, to, CostElementsBegin, CostElementsEnd); break;
    case 4:
        if (!settingsRow)
            to.setLabourProd(from.labourProd());
        break;
    default: break;
    }
}

EditResult CopyBuffer::copy(int pair, const PriceDocument &document)
{
    if (pair < 1 || pair > PairCount)
        return EditResult::refused();
    const int m = document.currentMaterial();
    if (m < 0)
        return EditResult::refused(EditNotice::NoMaterial);
    const auto records = document.file().material(m);
    const int n = rowsPerMaterial();
    if (int(records.size()) != n)
        return EditResult::refused();
    for (int i = 0; i < n; ++i)
        copyFields(pair, records[i], rows_[i], i == n - 1);
    enabled_.fill(false);
    enabled_[pair - 1] = true;
    filled_ = true;
    EditResult result;
    result.outcome = EditResult::Outcome::Applied;
    return result;
}

EditResult CopyBuffer::paste(int pair, MaterialEditor &editor)
{
    if (!isPasteEnabled(pair))
        return EditResult::refused();
    if (!filled_)
        return EditResult::refused(EditNotice::NothingCopied);
    PriceDocument &document = editor.document();
    const int m = document.currentMaterial();
    if (m < 0)
        return EditResult::refused(EditNotice::NoMaterial);
    const auto records = document.file().material(m);
    const int n = rowsPerMaterial();
    if (int(records.size()) != n)
        return EditResult::refused();
    std::vector<PriceRecord> pasted(records.begin(), records.end());
    for (int i = 0; i < n; ++i)
        copyFields(pair, rows_[i], pasted[i], i == n - 1);
    // A paste whose prices would leave the fixed-point range is not made.
    if (auto refusal = editor.overflowRefusal(pasted))
        return *refusal;
    if (auto failed = editor.beginChange())
        return *failed;
    std::copy(pasted.begin(), pasted.end(), records.begin());
    // Table first, then the working rows from it, recalculated.
    document.selectMaterial(m);
    EditResult result = editor.wholeMaterialChanged();
    // Pairs 1 to 3 change the settings row: the rate panel and the headers
    // must show the pasted values, or the next rate change would write the
    // old ones back.
    result.refreshHeader = pair != 4;
    result.refreshMaterialNames = pair == 1;
    return result;
}

} // namespace kolvat
