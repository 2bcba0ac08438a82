#pragma once

// The view over a document showing the first listing of the bundled sample, reached through
// the wizard with scripted dialogs, under the offscreen platform; with mouse events sent as
// the window system sends them and every paint of the view's client area recorded.

#include "app/data_file.h"
#include "app/htarq_doc.h"
#include "app/qt/htarq_view.h"
#include "listing/listing_item_rect.h"
#include "platform/testing/memory_settings_store.h"
#include "platform/testing/scripted_dialogs.h"
#include "platform/testing/scripted_ui.h"

#include <QApplication>
#include <QRegion>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace tarq::testing {

class ViewTest : public ::testing::Test {
protected:
    ViewTest();
    ~ViewTest() override;
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    // A shown view of `width` × `height` pixels over a document showing the sample's first
    // listing, every pending paint done.
    void SetUp() override;
    void TearDown() override;

    void ShowView(int width, int height);
    // Delivers the pending paints and returns their regions, then forgets them.
    QRegion PaintedSinceLastCall();

    // The first front row whose left cell holds an ordinary part, and that cell's rectangle.
    std::size_t FirstPickableFrontRow() const;
    PageRect ItemRect(ListingSection section, std::size_t row, ListingItem item) const;
    // Where the middle of `item` is shown, and all of it.
    QPoint ClientPointOf(const PageRect& item) const;
    QRect ClientRectOf(const PageRect& item) const;

    void MoveTo(const QPoint& point, Qt::MouseButtons held = Qt::NoButton);
    void Press(const QPoint& point);
    void Release(const QPoint& point);
    void Key(Qt::Key key);

    ListingPresentation& Listing() const { return *document_->Presentation(); }
    std::int32_t PickedUnits(const ListingCell& cell) const;

    MemorySettingsStore store_;
    ScriptedDialogs dialogs_;
    ScriptedUi ui_;
    ScriptedUi viewUi_;
    std::unique_ptr<CHTARQDoc> document_;
    std::unique_ptr<CHTARQView> view_;

private:
    class PaintRecorder;
    std::unique_ptr<PaintRecorder> recorder_;

    static inline QApplication* application_ = nullptr;
    static inline std::filesystem::path folder_;
    static inline std::unique_ptr<DataFile> file_;
};

} // namespace tarq::testing
