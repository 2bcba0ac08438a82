// The desktop program's start-up, from nothing to the category dialog on the screen, beside
// loading the same catalogue file and the fonts alone. Each iteration runs both in turn on the
// same bytes: (a) the fonts made ready and opened as the program's main does, then the start-up
// order itself (frame, view and document, the main window shown, the catalogue opened and
// loaded, the settings read from a scratch store, the first new-document step) until the
// category dialog has painted once, when it is answered with Cancel; (b) the fonts made ready
// and opened the same way and the catalogue opened and loaded by the same locator call. The
// application object is made once for the run. Argument 0 is the sample catalogue, 1 the
// synthetic one of the benchmarks' full size. Counters: "ratio" ((a) ÷ (b)), "startup_ms",
// "reference_ms", and "movie_ms": the part of (a) that creates the category dialog's animation
// player from its stored movie (its first frame read), timed apart in the same iteration.
#include "app/qt/animation_player.h"
#include "app/qt/category_dialog.h"
#include "app/qt/qt_dialog_questions.h"
#include "app/qt/qt_startup_shell.h"
#include "app/startup.h"
#include "app/user_settings.h"
#include "bench/common/largest_sample_listing.h"
#include "bench/common/seconds_of.h"
#include "bench/common/synthetic_catalog.h"
#include "platform/freetype/freetype_font_source.h"
#include "platform/qt/qt_bundled_fonts.h"
#include "platform/qt/qt_settings_store.h"
#include "platform/qt/widgets/qt_ui_services.h"

#include <QApplication>
#include <QIcon>
#include <QSettings>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>

namespace tarq {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A folder of the run's own in the temporary folder: the catalogue files and the settings.
fs::path ScratchFolder() {
    return fs::temp_directory_path() / ("tarq_startup_bench_" + std::to_string(getpid()));
}

// The catalogue bytes in a file of the scratch folder, as the program finds its catalogue.
struct CatalogueFile {
    CatalogueFile(const std::string& name, const std::string& bytes)
        : path(ScratchFolder() / name) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    ~CatalogueFile() { fs::remove(path); }
    CatalogueFile(const CatalogueFile&) = delete;
    CatalogueFile& operator=(const CatalogueFile&) = delete;

    fs::path path;
};

// The file of argument `which`, written on first use and kept for the run; null with `error`
// set when the sample cannot be read.
const CatalogueFile* CatalogueFileOf(int which, std::string& error) {
    static std::optional<CatalogueFile> sample;
    static std::optional<CatalogueFile> synthetic;
    if (which == 0 && !sample) {
        const std::string bytes = bench::PackedSample(TARQ_SOURCE_DIR, error);
        if (bytes.empty())
            return nullptr;
        sample.emplace("sample.x87", bytes);
    }
    if (which == 1 && !synthetic)
        synthetic.emplace("synthetic.x87", BuildCatalogFile(bench::MakeSyntheticCatalog(
                                               bench::FullBenchmarkSize())));
    return which == 0 ? &*sample : &*synthetic;
}

// The settings of a user who has set the rates up, so that start-up goes straight to the
// lookup rather than through the introduction. The store is the program's own, on a file of
// the scratch folder.
void PrepareScratchSettings() {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString((ScratchFolder() / "settings").string()));
    QtSettingsStore store;
    store.WriteInteger(kRatesSection, kDiscountKey, 10);
    store.WriteInteger(kRatesSection, kLabourKey, 4550);
}

// Watches the application's dialogs while start-up runs: once the category dialog has painted,
// notes the moment and cancels it. Any other dialog (a message on a failure) is ended at once
// and remembered, so a failing start-up does not wait for a user.
class CancelCategoryDialog : public QObject {
public:
    CancelCategoryDialog() { qApp->installEventFilter(this); }
    ~CancelCategoryDialog() override { qApp->removeEventFilter(this); }

    std::optional<Clock::time_point> shownAt;
    QString unexpected;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (auto* category = qobject_cast<CategoryDialog*>(watched);
            category != nullptr && event->type() == QEvent::Paint && !answering_) {
            answering_ = true;
            // Runs once this paint, and the paint of every control with it, is done.
            QTimer::singleShot(0, category, [this, category] {
                shownAt = Clock::now();
                category->reject();
            });
        } else if (auto* other = qobject_cast<QDialog*>(watched);
                   other != nullptr && qobject_cast<CategoryDialog*>(watched) == nullptr &&
                   event->type() == QEvent::Show) {
            unexpected = other->windowTitle();
            QTimer::singleShot(0, other, [other] { other->done(QDialog::Rejected); });
        }
        return false;
    }

private:
    bool answering_ = false;
};

// The fonts as the program's main makes them ready: the bundled faces known to Qt and the
// font source of the page fonts opened over them. Null when either fails.
std::unique_ptr<FontSource> FontsAsTheProgramOpensThem() {
    std::string reason;
    if (!BundledFontsReady(reason))
        return nullptr;
    return CreateFreetypeFontSourceWithBundledFonts();
}

// (a): seconds from nothing to the category dialog shown, or nothing when start-up did not get
// there (`error` says why).
std::optional<double> StartupSeconds(const fs::path& catalogue, std::string& error) {
    CancelCategoryDialog watcher;
    const Clock::time_point start = Clock::now();
    const std::unique_ptr<FontSource> fonts = FontsAsTheProgramOpensThem();
    if (fonts == nullptr) {
        error = "the fonts are not ready";
        return std::nullopt;
    }
    DataFile file;
    file.path = catalogue.string();
    QtUiServices ui;
    QtDialogQuestions dialogs;
    QtSettingsStore settingsStore;
    QtStartupShell shell(file, {dialogs, ui, settingsStore},
                         [&dialogs](QWidget* frame) { dialogs.SetParent(frame); });
    StartupServices services{ui, dialogs, *fonts};
    const bool started = RunStartup(shell, file, services);
    shell.Close();
    if (!watcher.unexpected.isEmpty() || !started || !watcher.shownAt) {
        error = "start-up did not show the category dialog";
        if (!watcher.unexpected.isEmpty())
            error += " (it showed \"" + watcher.unexpected.toStdString() + "\")";
        return std::nullopt;
    }
    return std::chrono::duration<double>(*watcher.shownAt - start).count();
}

// Takes the title and the lookup session that opening the catalogue gives, and drops them.
class DiscardingTarget : public DataFileTarget {
public:
    void SetTitle(const std::string&) override {}
    void SetLookupSession(std::unique_ptr<HTARQlookup>) override {}
};

// (b): seconds to make the fonts ready and load the catalogue and the page fonts, or nothing
// when that failed.
std::optional<double> ReferenceSeconds(const fs::path& catalogue) {
    bool loaded = false;
    const double seconds = bench::SecondsOf([&] {
        const std::unique_ptr<FontSource> fonts = FontsAsTheProgramOpensThem();
        if (fonts == nullptr)
            return;
        DataFile file;
        file.path = catalogue.string();
        QtUiServices ui;
        QtDialogQuestions dialogs;
        DiscardingTarget target;
        StartupServices services{ui, dialogs, *fonts};
        loaded = DataFileLocator().OpenDataFile(file, target, services);
    });
    if (!loaded)
        return std::nullopt;
    return seconds;
}

// The animation player of the category dialog, created over a widget of its own from the stored
// movie as the dialog creates it; nothing when it cannot be.
std::optional<double> MovieSeconds() {
    constexpr int kCategoryAnimation = 133;
    QWidget stage;
    bool created = false;
    const double seconds = bench::SecondsOf([&] {
        created = AnimationPlayer::CreateFromResource(kCategoryAnimation, QRect(0, 0, 385, 279),
                                                      &stage, false) != nullptr;
    });
    if (!created)
        return std::nullopt;
    return seconds;
}

void BM_StartupToCategoryDialog(benchmark::State& state) {
    std::string error;
    const CatalogueFile* catalogue = CatalogueFileOf(static_cast<int>(state.range(0)), error);
    if (catalogue == nullptr) {
        state.SkipWithError(error.c_str());
        return;
    }
    double startup = 0;
    double reference = 0;
    double movie = 0;
    for (auto _ : state) {
        const std::optional<double> started = StartupSeconds(catalogue->path, error);
        const std::optional<double> loaded = ReferenceSeconds(catalogue->path);
        const std::optional<double> movieRead = MovieSeconds();
        if (!started || !loaded || !movieRead) {
            state.SkipWithError(!started  ? error.c_str()
                                : !loaded ? "the catalogue or the fonts did not load"
                                          : "the category dialog's movie does not read");
            return;
        }
        startup += *started;
        reference += *loaded;
        movie += *movieRead;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["startup_ms"] = startup / iterations * 1e3;
    state.counters["reference_ms"] = reference / iterations * 1e3;
    state.counters["movie_ms"] = movie / iterations * 1e3;
    state.counters["ratio"] = startup / reference;
}
BENCHMARK(BM_StartupToCategoryDialog)
    ->ArgName("synthetic")
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
} // namespace tarq

// A widget application on the offscreen platform (unless QT_QPA_PLATFORM names another) with
// the program's icon, then the benchmarks, then the scratch folder removed.
int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setWindowIcon(QIcon(":/icons/htarq.svg"));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    tarq::PrepareScratchSettings();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(tarq::ScratchFolder());
    return 0;
}
