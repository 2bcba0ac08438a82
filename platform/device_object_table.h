#pragma once

// The object bookkeeping of a device: the pens, brushes and fonts it created, the handles of
// its stock objects and what is selected. Each device keeps its own value per object (a
// painter's pen, a record for a call log); the table hands out ids, tells whether a handle
// names an object of its kind and follows the selection. Created objects of every kind count
// up from 1 together; stock handles lie above every created id, so the two never meet.

#include "platform/device_context.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>

namespace tarq {

namespace stock_object {
inline constexpr std::uint32_t kBlackPen = 0x80000001;
inline constexpr std::uint32_t kNullPen = 0x80000002;
inline constexpr std::uint32_t kBlackBrush = 0x80000003;
inline constexpr std::uint32_t kNullBrush = 0x80000004;
inline constexpr std::uint32_t kLightGreyBrush = 0x80000005;
// Selected on a fresh device together with the black pen, as on a new device context.
inline constexpr std::uint32_t kWhiteBrush = 0x80000006;
inline constexpr std::uint32_t kSystemFont = 0x80000007;
} // namespace stock_object

constexpr PenHandle StockPenHandle(StockPen pen) {
    return {pen == StockPen::kBlack ? stock_object::kBlackPen : stock_object::kNullPen};
}

constexpr BrushHandle StockBrushHandle(StockBrush brush) {
    switch (brush) {
    case StockBrush::kBlack:
        return {stock_object::kBlackBrush};
    case StockBrush::kNull:
        return {stock_object::kNullBrush};
    case StockBrush::kLightGrey:
        return {stock_object::kLightGreyBrush};
    }
    return {};
}

// True for any stock handle, whatever its kind.
constexpr bool IsStockObject(std::uint32_t id) {
    return id >= stock_object::kBlackPen;
}
constexpr bool IsStockPen(PenHandle pen) {
    return pen.id == stock_object::kBlackPen || pen.id == stock_object::kNullPen;
}
constexpr bool IsStockBrush(BrushHandle brush) {
    return brush.id >= stock_object::kBlackBrush && brush.id <= stock_object::kWhiteBrush;
}
constexpr bool IsStockFont(FontHandle font) {
    return font.id == stock_object::kSystemFont;
}

// What a delete found; a device reports or ignores each finding as it sees fit.
struct ObjectDeletion {
    bool stock = false;    // the handle is a stock object's: nothing was deleted
    bool selected = false; // the handle is selected (the selection keeps it)
    bool known = false;    // a created object of this kind, now deleted
};

template <typename Pen, typename Brush, typename Font> class DeviceObjectTable {
public:
    PenHandle AddPen(Pen pen) { return Add<PenHandle>(pens_, std::move(pen)); }
    BrushHandle AddBrush(Brush brush) { return Add<BrushHandle>(brushes_, std::move(brush)); }
    FontHandle AddFont(Font font) { return Add<FontHandle>(fonts_, std::move(font)); }

    // The value of a created object; null for stock objects and unknown handles.
    const Pen* FindPen(PenHandle pen) const { return Find(pens_, pen.id); }
    const Brush* FindBrush(BrushHandle brush) const { return Find(brushes_, brush.id); }
    const Font* FindFont(FontHandle font) const { return Find(fonts_, font.id); }

    // Selects a created or stock object of the kind and returns the one it replaced. An
    // unknown handle leaves the selection as it is and returns no handle; since something is
    // always selected, a successful selection always returns a handle.
    PenHandle SelectPen(PenHandle pen) { return Select(pens_, IsStockPen(pen), pen_, pen); }
    BrushHandle SelectBrush(BrushHandle brush) {
        return Select(brushes_, IsStockBrush(brush), brush_, brush);
    }
    FontHandle SelectFont(FontHandle font) {
        return Select(fonts_, IsStockFont(font), font_, font);
    }

    ObjectDeletion DeletePen(PenHandle pen) { return Delete(pens_, pen_, pen); }
    ObjectDeletion DeleteBrush(BrushHandle brush) { return Delete(brushes_, brush_, brush); }
    ObjectDeletion DeleteFont(FontHandle font) { return Delete(fonts_, font_, font); }

    PenHandle SelectedPen() const { return pen_; }
    BrushHandle SelectedBrush() const { return brush_; }
    FontHandle SelectedFont() const { return font_; }

    // Objects created and not yet deleted.
    std::size_t LiveObjectCount() const { return pens_.size() + brushes_.size() + fonts_.size(); }

private:
    template <typename Handle, typename Value>
    Handle Add(std::map<std::uint32_t, Value>& objects, Value value) {
        const Handle handle{nextId_++};
        objects.insert_or_assign(handle.id, std::move(value));
        return handle;
    }

    template <typename Value>
    static const Value* Find(const std::map<std::uint32_t, Value>& objects, std::uint32_t id) {
        auto found = objects.find(id);
        return found == objects.end() ? nullptr : &found->second;
    }

    template <typename Handle, typename Value>
    static Handle Select(const std::map<std::uint32_t, Value>& objects, bool isStock,
                         Handle& selected, Handle wanted) {
        if (!isStock && !objects.contains(wanted.id))
            return {};
        const Handle previous = selected;
        selected = wanted;
        return previous;
    }

    template <typename Handle, typename Value>
    static ObjectDeletion Delete(std::map<std::uint32_t, Value>& objects, Handle selected,
                                 Handle handle) {
        ObjectDeletion deletion;
        deletion.stock = IsStockObject(handle.id);
        deletion.selected = handle == selected;
        if (!deletion.stock)
            deletion.known = objects.erase(handle.id) != 0;
        return deletion;
    }

    std::uint32_t nextId_ = 1;
    std::map<std::uint32_t, Pen> pens_;
    std::map<std::uint32_t, Brush> brushes_;
    std::map<std::uint32_t, Font> fonts_;
    PenHandle pen_{stock_object::kBlackPen};
    BrushHandle brush_{stock_object::kWhiteBrush};
    FontHandle font_{stock_object::kSystemFont};
};

} // namespace tarq
