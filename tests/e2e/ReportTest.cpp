// SPDX-FileCopyrightText: VARDO Technologies
// SPDX-License-Identifier: LicenseRef-VARDO

// The installed report on the sample machine, without a display: its output, its exit status, and that it
// changes no file.
#include <pwd.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <map>

#include <sys/mount.h>
#include <sys/stat.h>

#include "e2e/ProgramTest.h"
#include "support/LoopbackServer.h"
#include "unit/DataTable.h"

using testing::Not;

namespace {

// Every file below the folders, with its bytes.
std::map<std::string, std::string> Files(const std::vector<std::string>& folders) {
    std::map<std::string, std::string> files;
    for (const std::string& folder : folders)
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            files[entry.path()] = entry.is_regular_file() ? ReadWholeFile(entry.path()) : "";
    return files;
}

class ReportTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        machine_ = std::make_unique<SampleMachine>();
        const std::string description = ReadWholeFile(Share("SoftwareUpdateVN.xml"));
        for (const char* name : {"SoftwareUpdateVNX.xml", "SoftwareUpdateVN2.xml"})
            std::ofstream(Share(name)) << description;
    }
    static void TearDownTestSuite() { machine_.reset(); }
    void TearDown() override {
        ASSERT_TRUE(report_);
        EXPECT_THAT(report_->Output() + report_->Errors(), Not(HasSubstr("hidden")));
    }

    static std::string Share(const std::string& name) { return SampleMachine::FOLDER + "/share/" + name; }
    static void WriteList(const QStringList& products) {
        std::filesystem::remove(Share("products.xml"));
        if (products.isEmpty())
            return;
        std::ofstream list(Share("products.xml"));
        list << "<Products Version='1.0.0.0'>";
        for (const QString& product : products)
            list << "<Product Name='\"電子\\&lt;" << product.toStdString() << "' BaseXml='SoftwareUpdate"
                 << product.toStdString() << "'><DisableUpdatesIfInstalled><Disabler uid='SoftwareUpdateV"
                 << (product == "VPL" ? "BS" : "?")
                 << "' versionFrom='9.0.0.0' versionTo='9.9.9.9'/></DisableUpdatesIfInstalled></Product>";
        list << "</Products>";
    }
    // Runs a command of bash, whose $0 is a program.
    void RunInBash(const std::string& command, const std::string& program = "VARDOUpdateReport") {
        report_ = std::make_unique<ChildProcess>(
            "bash", std::vector<std::string>{"-c", command, SampleMachine::FOLDER + "/bin/" + program});
    }
    int Report(const std::vector<std::string>& arguments) {
        report_ = SampleMachine::StartReport(arguments);
        const int status = report_->ExitCode();
        ExpectReadable(report_->Output());
        return status;
    }
    // JSON must match its schema, and metrics must please promtool.
    static void ExpectReadable(const std::string& report) {
        const bool isJson = report.starts_with("{");
        if (!isJson && !report.starts_with("# HELP"))
            return;
        std::ofstream("/tmp/run/report") << report;
        ChildProcess reader("sh",
                            {"-c", isJson ? "python3 -m jsonschema -i /tmp/run/report '" VARDO_SOURCE_DIR
                                            "/docs/report.schema.json'"
                                          : "promtool check metrics </tmp/run/report"});
        EXPECT_EQ(reader.ExitCode(), 0) << reader.Output() << reader.Errors() << report;
    }
    QJsonValue Json() const {
        return QJsonDocument::fromJson(QByteArray::fromStdString(report_->Output())).object();
    }
    QJsonArray Products() const { return Json()["products"].toArray(); }

    // NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): one for all tests of the suite.
    static inline std::unique_ptr<SampleMachine> machine_;
    std::unique_ptr<ChildProcess> report_;
};

}  // namespace

TEST_F(ReportTest, SaysAndEndsAsInTheTable) {
    UpdateSettings().setValue("CheckUpdates", 1);
    UpdateSettings().setValue("Interval", 7);
    const std::vector<std::string> places{"/tmp/home", "/tmp/run/machine", Share(""),
                                          std::string("/tmp/") + getpwuid(getuid())->pw_name};
    std::filesystem::create_directories(places.back());
    // The real users' settings are not for tests.
    std::ofstream("/tmp/users") << "root:x:0:0::/tmp/home:/bin/sh\n";
    const bool isRoot = geteuid() == 0 && mount("/tmp/users", "/etc/passwd", nullptr, MS_BIND, nullptr) == 0;
    for (const QStringList& row : DataTable("reports.txt")) {
        SCOPED_TRACE(row[0].toStdString());
        if (row[2].startsWith("--all-users") && !isRoot)
            continue;
        WriteList(row[1].split(' ', Qt::SkipEmptyParts));
        std::vector<std::string> arguments;
        for (const QString& argument : row[2].split(' ', Qt::SkipEmptyParts))
            arguments.push_back(argument == R"("")" ? "" : argument.toStdString());
        const int status = row[3].toInt();
        const auto before = Files(places);
        const std::string requests = SampleMachine::Requests();
        EXPECT_EQ(Report(arguments), status);
        EXPECT_TRUE(SampleMachine::Requests() == requests || row[0] != "offline");
        const std::string output = report_->Output();
        EXPECT_THAT(output + report_->Errors(),
                    HasSubstr(QString(row[4]).replace("\\n", "\n").toStdString()));
        EXPECT_TRUE(output.empty() || report_->Errors().empty() || status == 3) << report_->Errors();
        EXPECT_TRUE(status != 64 || output.empty()) << output;
        EXPECT_EQ(Files(places), before);
    }
    umount("/etc/passwd");
}

TEST_F(ReportTest, AFolderThatCannotBeListedIsAFailure) {
    using std::filesystem::perms;
    std::filesystem::permissions(Share(""), perms::owner_exec | perms::group_exec | perms::others_exec);
    // With --output, the report writes no file, so that an earlier one stays.
    const std::string asUser = R"([ $(id -u) != 0 ] || set -- setpriv --reuid=4711 --clear-groups "$@"
                                  "$@" --output /tmp/none 2>/dev/null; [ ! -e /tmp/none ] && exec "$@")";
    report_ = std::make_unique<ChildProcess>(
        "sh", std::vector<std::string>{"-c", asUser, "sh", SampleMachine::FOLDER + "/bin/VARDOUpdateReport",
                                       "--offline", "--json"});
    EXPECT_EQ(report_->ExitCode(), 3);
    EXPECT_EQ(Json()["products"], QJsonArray());
    EXPECT_THAT(report_->Errors(), HasSubstr("the folder of the installed products could not be read\n"));
    std::filesystem::permissions(Share(""), perms(0755));
}

TEST_F(ReportTest, OutputThatCannotBeWrittenIsAFailure) {
    WriteList({"NONE"});
    for (const std::string output : {">/dev/full", "> >(exec true); wait $!"})
        for (const std::string command : {"UpdateReport", "UpdateReport --json", "CatalogCheck --version"}) {
            RunInBash(std::string("exec ").append(output).append("; exec \"$0\"").append(command), "VARDO");
            EXPECT_EQ(report_->ExitCode(), command.starts_with("Update") ? 3 : 2) << command << output;
            EXPECT_THAT(report_->Errors(), HasSubstr("the output could not be written\n"));
        }
}

TEST_F(ReportTest, AsJsonSaysTheSame) {
    WriteList({"VLP", "NONE"});
    EXPECT_EQ(Report({"--json"}), 1);
    ASSERT_EQ(Products().size(), 1);
    EXPECT_TRUE(Products().at(0)["page"].toString().endsWith("/pages/planner-2.html"));

    UpdateSettings().setValue("LastChecked", static_cast<int>(QDate::currentDate().toJulianDay()));
    EXPECT_EQ(Report({"--json", "--explain"}), 1);
    const QJsonArray rows = Products();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_FALSE(rows[0]["explain"]["silentCheck"]["forThisProduct"].toBool(true));
    EXPECT_FALSE(Json()["silentCheck"]["due"].toBool(true));
    EXPECT_FALSE(Json()["silentCheck"]["opensWindow"].toBool(true));
    EXPECT_EQ(Json()["settings"]["lastChecked"].toString(), QDate::currentDate().toString(Qt::ISODate));
    EXPECT_EQ(rows[1]["state"].toString(), "not installed");
    UpdateSettings().setValue("LastChecked", 99999999);
    EXPECT_EQ(Report({"--json"}), 1);
    EXPECT_TRUE(
        Json()["silentCheck"]["reason"].toString().startsWith("the stored day of the last check is damaged"));
    UpdateSettings().setValue("SkippedVersions/SoftwareUpdateVLP", "2.9.1.0");
    EXPECT_EQ(Report({"--json"}), 0);
    EXPECT_EQ(Products().at(0)["state"].toString(), "skipped");
    UpdateSettings().remove("SkippedVersions");
    UpdateSettings().remove("LastChecked");
    RunInBash("set -o pipefail; (ulimit -f 0; exec \"$0\" --json) | cat");
    EXPECT_EQ(report_->ExitCode(), 2);
    ExpectReadable(report_->Output());
    EXPECT_EQ(Products().at(0)["error"]["code"].toString(), "local");

    ProxySettings().setValue("HttpProxyHost", "user:hidden@proxy.invalid");
    QSettings("/tmp/run/machine/VARDO Technologies.conf", QSettings::IniFormat)
        .setValue("Software/VARDO Technologies/Product Update/Policy/Interval", 3);
    EXPECT_EQ(Report({"--json", "--explain"}), 3);
    EXPECT_EQ(Products().at(0)["error"]["code"].toString(), "unreachable");
    const QJsonValue settings = Json()["settings"];
    EXPECT_EQ(settings["proxy"].toString(), "proxy.invalid:8080");
    EXPECT_EQ(settings["interval"].toInt(), 3);
    EXPECT_EQ(settings["policy"], QJsonArray{"Interval"});
    QSettings("/tmp/run/machine/VARDO Technologies.conf", QSettings::IniFormat).clear();
}

TEST_F(ReportTest, ReplacesAFileInOneStepForEverybodyWhoMayRead) {
    WriteList({"VBS"});
    const std::string folder = "/tmp/run/collector";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/report") << "old";
    const mode_t before = umask(0027);
    EXPECT_EQ(Report({"--json", "--output", folder + "/report"}), 0);
    umask(before);
    EXPECT_EQ(report_->Output(), "");
    RunInBash("trap '' XFSZ; ulimit -f 0; exec \"$0\" --output " + folder + "/report");
    EXPECT_EQ(report_->ExitCode(), 3) << "no room, so the old one stays";
    ExpectReadable(ReadWholeFile(folder + "/report"));
    EXPECT_THAT(ReadWholeFile(folder + "/report"), testing::StartsWith("{"));
    using std::filesystem::perms;
    EXPECT_EQ(std::filesystem::status(folder + "/report").permissions(),
              perms::owner_read | perms::owner_write | perms::group_read);
    EXPECT_EQ(Files({folder}).size(), 1U);
    std::filesystem::create_symlink("report", folder + "/link");
    EXPECT_EQ(Report({"--output", folder + "/link"}), 3) << "somebody else's, perhaps";
}

TEST_F(ReportTest, KnowsTheSitesListAndTakesItWhenAsked) {
    const QString published = QString::fromStdString(ReadWholeFile("/tmp/run/site/products.xml"));
    const std::string address = published.section("Url=\"", 1).section('"', 0, 0).toStdString();
    std::ofstream(Share("products.xml")) << "<Products Version='1.0.0.0' Url='" << address
                                         << "'><Product Name='B' BaseXml='SoftwareUpdateVBS'/></Products>";
    const auto before = Files({"/tmp/home", Share("")});
    EXPECT_EQ(Report({"--json"}), 0);
    EXPECT_EQ(Json()["list"]["newer"].toString(), "1.3.0.0");
    EXPECT_THAT(report_->Errors(), HasSubstr("--fetch-list"));
    EXPECT_EQ(Report({"--json", "--fetch-list"}), 2);
    EXPECT_EQ(Json()["list"]["file"].toString().toStdString(), address);
    EXPECT_EQ(Json()["list"]["version"].toString(), "1.3.0.0");
    EXPECT_GT(Products().size(), 1);
    EXPECT_EQ(Files({"/tmp/home", Share("")}), before);
    const std::string users = "/tmp/home/.VARDO Technologies/Product Update/";
    std::filesystem::create_directories(users);
    std::ofstream(users + "products.xml") << published.toStdString() << "x";
    EXPECT_EQ(Report({"--explain"}), 0);
    EXPECT_THAT(report_->Output(), HasSubstr("/products.xml, it has no good signature of the maker"));
    std::filesystem::remove_all(users);
    std::filesystem::remove("/tmp/run/site/products.xml");
    EXPECT_EQ(Report({"--json", "--fetch-list"}), 0);
    EXPECT_THAT(report_->Errors(), HasSubstr("could not be fetched"));
    std::ofstream("/tmp/run/site/products.xml") << published.toStdString();
}

TEST_F(ReportTest, ListsEverythingThatTheWindowWouldShow) {
    std::filesystem::copy_file("/tmp/run/site/products.xml", Share("products.xml"),
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(Report({"--json"}), 2);
    QStringList states;
    QStringList dates;
    const QJsonArray rows = Products();
    for (const QJsonValue row : rows) {
        states << row["state"].toString();
        if (row["key"].toString().contains('-'))
            dates << row["installed"].toString() << row["latest"].toString();
    }
    EXPECT_EQ(dates.join(' '), "2026-05-04 2026-06-15");
    states.sort();
    EXPECT_EQ(states.join(' ').toStdString(),
              "current current disabled failed notice older older update update update update update update");
    UpdateSettings().setValue("Notifications/SummerCourses", 1);
    EXPECT_EQ(Report({"--explain"}), 2);
    EXPECT_THAT(report_->Output(), testing::AllOf(HasSubstr(" dismissed "), HasSubstr("\n  category ")));
    UpdateSettings().remove("Notifications/SummerCourses");
}

TEST_F(ReportTest, ASilentServerIsGivenUpInTime) {
    WriteList({"VBS"});
    LoopbackServer proxy;
    proxy.Serve(LoopbackServer::ANY, LoopbackAnswer::Silence());
    const auto start = std::chrono::steady_clock::now();
    const std::string address = "127.0.0.1:" + std::to_string(proxy.Port());
    EXPECT_EQ(Report({"--proxy", address, "--timeout", "1"}), 3);
    EXPECT_EQ(proxy.RequestCount(), 1U);
    proxy.Serve(LoopbackServer::ANY, LoopbackAnswer::Challenge("Basic realm=\"r\""));
    EXPECT_EQ(Report({"--proxy", address}), 3) << "it is not the site";
    proxy.Serve(LoopbackServer::ANY, {.body = std::string(3000, 'x'), .pause = std::chrono::milliseconds(5)});
    EXPECT_EQ(Report({"--proxy", address, "--timeout", "1"}), 2) << "too slow";
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST_F(ReportTest, TellsWhatItKnowsWhenItHasToEnd) {
    WriteList({"VBS", "VLP"});
    LoopbackServer proxy;
    proxy.Serve(LoopbackServer::ANY, LoopbackAnswer::Silence());
    const std::string address = "127.0.0.1:" + std::to_string(proxy.Port());
    EXPECT_EQ(Report({"--json", "--proxy", address, "--deadline", "1"}), 2);
    EXPECT_EQ(Products().at(1)["error"]["code"].toString(), "deadline");
    proxy.Serve(LoopbackServer::ANY, LoopbackAnswer::Raw("HTTP/1.1 200\n\nx"));
    EXPECT_EQ(Report({"--json", "--proxy", address}), 2);
    EXPECT_EQ(Products().at(0)["error"]["code"].toString(), "incomplete");
    proxy.Serve(LoopbackServer::ANY, LoopbackAnswer::Silence());
    for (const int signal : {SIGTERM, SIGINT}) {
        const std::size_t asked = proxy.RequestCount();
        report_ = SampleMachine::StartReport({"--json", "--proxy", address});
        EXPECT_TRUE(WaitUntil([&] { return proxy.RequestCount() > asked; }));
        report_->Signal(signal);
        EXPECT_EQ(report_->ExitCode(), 2);
        EXPECT_EQ(Products().at(0)["error"]["code"].toString(), "interrupted");
        EXPECT_THAT(report_->Errors(), HasSubstr("interrupted"));
    }
}

TEST_F(ReportTest, AProxyGetsThePasswordAndNobodyElseDoes) {
    WriteList({"VSECRET"});
    // This proxy's answers are not signed.
    std::filesystem::remove(Share("VardoCatalogue.pub"));
    std::ofstream(Share("SoftwareUpdateVSECRET.xml"))
        << "<U><Product CurrentVersion='1.0.0.0' RemoteVersionFile='f.xml'"
           " RemoteVersionFileURL='http://maker:hidden@updates.invalid/'/></U>";
    std::ofstream("/tmp/run/password") << "hidden\r\n";
    LoopbackServer proxy;
    proxy.Serve(LoopbackServer::ANY,
                {LoopbackAnswer::Challenge("Basic realm=\"test\""),
                 LoopbackAnswer::Body("<U Location='Server'><Product UpdateVersion='1.0.0.0'"
                                      " UpdateWebPage='http://maker:hidden@pages.invalid/'/></U>")});
    EXPECT_EQ(Report({"--proxy", "127.0.0.1:" + std::to_string(proxy.Port()), "--explain", "--username",
                      "user", "--password-file", "/tmp/run/password"}),
              0)
        << report_->Output();
    const auto requests = proxy.Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().headers.at("proxy-authorization"), "Basic dXNlcjpoaWRkZW4=");
    EXPECT_THAT(report_->Output(), HasSubstr("http://maker@updates.invalid/f.xml through 127.0.0.1:"));
    EXPECT_THAT(report_->Output(), Not(HasSubstr("dXNlcjpoaWRkZW4=")));
    std::filesystem::remove(Share("SoftwareUpdateVSECRET.xml"));
}
