/*
 * Turns stock pen and brush names into fixed handle ids and classifies handles purely by their id,
 * without consulting any table of created objects.
 */
#include "platform/device_object_table.h"

namespace tarq {

PenHandle StockPenHandle(StockPen pen) {
    return {pen == StockPen::kBlack ? stock_object::kBlackPen : stock_object::kNullPen};
}

BrushHandle StockBrushHandle(StockBrush brush) {
    switch (brush) {
    case StockBrush::kBlack:
        return {stock_object::kBlackBrush};
    case StockBrush::kNull:
        return {stock_object::kNullBrush};
    case StockBrush::kLightGrey:
        return {stock_object::kLightGreyBrush};
    }
    // Reached only for a value outside the enumerators; id 0 means no object.
    return {};
}

bool IsStockObject(std::uint32_t id) {
    return id >= stock_object::kBlackPen;
}

bool IsStockPen(PenHandle pen) {
    return pen.id == stock_object::kBlackPen || pen.id == stock_object::kNullPen;
}

bool IsStockBrush(BrushHandle brush) {
    // The range covers four consecutive ids, including the white brush, which StockBrush cannot
    // name.
    return brush.id >= stock_object::kBlackBrush && brush.id <= stock_object::kWhiteBrush;
}

bool IsStockFont(FontHandle font) {
    return font.id == stock_object::kSystemFont;
}

} // namespace tarq
