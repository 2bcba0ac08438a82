/*
 * Exercises the table that hands out handles for pens, brushes and fonts and keeps one selected
 * object of each kind. Plain strings and an int stand in for the device objects, so the tests see
 * only the bookkeeping: ids, lookups, selection and deletion.
 */
#include "platform/device_object_table.h"

#include <gtest/gtest.h>
#include <string>

namespace tarq {
namespace {

using Table = DeviceObjectTable<std::string, int, std::string>;

TEST(DeviceObjectTableTest, CreatedObjectsOfEveryKindShareOneCountFromOne) {
    Table table;
    EXPECT_EQ(table.AddPen("pen").id, 1u);
    EXPECT_EQ(table.AddBrush(7).id, 2u);
    EXPECT_EQ(table.AddFont("font").id, 3u);
    EXPECT_EQ(*table.FindBrush(BrushHandle{2}), 7);
    // A handle of another kind with the same id names nothing.
    EXPECT_EQ(table.FindPen(PenHandle{2}), nullptr);
    EXPECT_EQ(table.LiveObjectCount(), 3u);
}

TEST(DeviceObjectTableTest, SelectingReturnsThePreviousObjectAndRefusesUnknownHandles) {
    Table table;
    const PenHandle pen = table.AddPen("pen");
    // A new table starts with stock objects selected, so the first selection returns the black
    // pen.
    EXPECT_EQ(table.SelectPen(pen).id, stock_object::kBlackPen);
    EXPECT_EQ(table.SelectPen(PenHandle{99}), PenHandle{});
    // Getting pen back shows that the refused handle 99 left the selection alone.
    EXPECT_EQ(table.SelectPen(StockPenHandle(StockPen::kNull)), pen);
    // A brush's stock handle is no pen.
    EXPECT_EQ(table.SelectPen(PenHandle{stock_object::kBlackBrush}), PenHandle{});
    EXPECT_EQ(table.SelectedPen(), StockPenHandle(StockPen::kNull));
    EXPECT_EQ(table.SelectedBrush().id, stock_object::kWhiteBrush);
    EXPECT_EQ(table.SelectedFont().id, stock_object::kSystemFont);
}

TEST(DeviceObjectTableTest, DeletingReportsStockSelectedAndUnknownHandles) {
    Table table;
    const BrushHandle brush = table.AddBrush(1);
    table.SelectBrush(brush);
    const ObjectDeletion selected = table.DeleteBrush(brush);
    EXPECT_TRUE(selected.known);
    EXPECT_TRUE(selected.selected);
    EXPECT_EQ(table.SelectedBrush(), brush); // the selection keeps the handle
    const ObjectDeletion again = table.DeleteBrush(brush);
    EXPECT_FALSE(again.known);
    // The black pen is still selected by default, so a stock handle reports both stock and
    // selected, yet not known, which is kept for created objects.
    const ObjectDeletion stock = table.DeletePen(StockPenHandle(StockPen::kBlack));
    EXPECT_TRUE(stock.stock);
    EXPECT_TRUE(stock.selected);
    EXPECT_FALSE(stock.known);
    EXPECT_EQ(table.LiveObjectCount(), 0u);
}

} // namespace
} // namespace tarq
