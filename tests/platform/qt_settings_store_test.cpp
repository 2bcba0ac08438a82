#include "platform/qt/qt_settings_store.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>

namespace tarq {
namespace {

// Every test keeps its settings in a fresh folder standing in for ~/.config.
class QtSettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder_.path());
    }

    QString FilePath() const {
        return folder_.path() + QStringLiteral("/Varnholt Automotive/Halvern TARQ.conf");
    }

    // Writes the file by hand, as a user editing it would.
    void WriteFile(const QByteArray& contents) {
        ASSERT_TRUE(QDir().mkpath(folder_.path() + QStringLiteral("/Varnholt Automotive")));
        QFile file(FilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }

    QByteArray ReadFile() const {
        QFile file(FilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir folder_;
    QtSettingsStore store_;
};

// Makes writing any file of more than a byte fail, for as long as it lives: the way to make a
// write fail even for a user whom file permissions do not stop.
class FileWritesFail {
public:
    FileWritesFail() {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit tiny = saved_;
        tiny.rlim_cur = 1;
        setrlimit(RLIMIT_FSIZE, &tiny);
    }
    ~FileWritesFail() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileWritesFail(const FileWritesFail&) = delete;
    FileWritesFail& operator=(const FileWritesFail&) = delete;

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST_F(QtSettingsStoreTest, ValuesReadBackAndLandInTheUsersFileInTheirGroups) {
    ASSERT_TRUE(store_.WriteInteger("rates", "discount", 12));
    ASSERT_TRUE(store_.WriteInteger("rates", "labor", -2147483647 - 1));
    ASSERT_TRUE(store_.WriteText("user", "name", "Garage Dupr\xE9 \xBD \x80"));
    ASSERT_TRUE(store_.WriteText("user", "city", "Lyon, Rh\xF4ne"));

    // A new store, as at the next start, reads what the file holds.
    QtSettingsStore next;
    EXPECT_EQ(next.ReadInteger("rates", "discount"), 12);
    EXPECT_EQ(next.ReadInteger("rates", "labor"), -2147483647 - 1);
    EXPECT_EQ(next.ReadText("user", "name"), "Garage Dupr\xE9 \xBD \x80");
    EXPECT_EQ(next.ReadText("user", "city"), "Lyon, Rh\xF4ne");
    EXPECT_EQ(next.ReadInteger("rates", "absent"), std::nullopt);
    EXPECT_EQ(next.ReadText("user", "absent"), std::nullopt);

    // Written at once, in the two groups, the texts as UTF-8.
    const QByteArray file = ReadFile();
    EXPECT_TRUE(file.contains("[rates]\ndiscount=12\n")) << file.constData();
    EXPECT_TRUE(file.contains("[user]")) << file.constData();
    EXPECT_TRUE(file.contains("name=Garage Dupr\xC3\xA9 \xC2\xBD \xE2\x82\xAC\n"))
        << file.constData();
}

TEST_F(QtSettingsStoreTest, HandEditedValuesAreTypeChecked) {
    WriteFile("[rates]\n"
              "discount=15\n"
              "labor=7500x\n"
              "big=2147483648\n"
              "negative=-40\n"
              "empty=\n"
              "[user]\n"
              "isCanadian=yes\n"
              "name=Na\xC3\xAFve \xE2\x98\x83 Motors\n"
              "address=\"12 Main St, Suite 4\"\n"
              "city=Lyon, Rh\xC3\xB4ne\n");
    struct IntegerCase {
        const char* section;
        const char* key;
        std::optional<std::int32_t> expected;
    };
    for (const IntegerCase& c :
         {IntegerCase{"rates", "discount", 15}, IntegerCase{"rates", "labor", std::nullopt},
          IntegerCase{"rates", "big", std::nullopt}, IntegerCase{"rates", "negative", -40},
          IntegerCase{"rates", "empty", std::nullopt},
          IntegerCase{"user", "isCanadian", std::nullopt}})
        EXPECT_EQ(store_.ReadInteger(c.section, c.key), c.expected) << c.key;

    // A character Windows-1252 lacks becomes "?"; a quoted comma is a text, an unquoted one
    // makes a list, which is none.
    EXPECT_EQ(store_.ReadText("user", "name"), "Na\xEFve ? Motors");
    EXPECT_EQ(store_.ReadText("user", "address"), "12 Main St, Suite 4");
    EXPECT_EQ(store_.ReadText("user", "city"), std::nullopt);
    // Every value of the file is text, so a number reads as one too.
    EXPECT_EQ(store_.ReadText("rates", "discount"), "15");
}

TEST_F(QtSettingsStoreTest, AFailedWriteKeepsTheOldValue) {
    ASSERT_TRUE(store_.WriteInteger("rates", "discount", 12));
    ASSERT_TRUE(store_.WriteText("user", "name", "Old"));
    {
        FileWritesFail failing;
        EXPECT_FALSE(store_.WriteInteger("rates", "discount", 40));
        EXPECT_FALSE(store_.WriteText("user", "name", "New"));
        EXPECT_FALSE(store_.WriteText("user", "phone", "555"));
    }
    EXPECT_EQ(store_.ReadInteger("rates", "discount"), 12);
    EXPECT_EQ(store_.ReadText("user", "name"), "Old");
    EXPECT_EQ(store_.ReadText("user", "phone"), std::nullopt);

    // The next write that succeeds takes none of the failed ones with it.
    ASSERT_TRUE(store_.WriteInteger("rates", "labor", 5000));
    const QByteArray file = ReadFile();
    EXPECT_TRUE(file.contains("discount=12")) << file.constData();
    EXPECT_TRUE(file.contains("name=Old")) << file.constData();
    EXPECT_FALSE(file.contains("phone")) << file.constData();
    EXPECT_TRUE(file.contains("labor=5000")) << file.constData();
}

} // namespace
} // namespace tarq
