// SPDX-License-Identifier: GPL-3.0-or-later
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "cli/options/cli_messages.h"
#include "cli/report/json_text.h"
#include "cli/run/openmetrics_text.h"
#include "cli_process.h"
#include "file_bytes.h"

namespace fs = std::filesystem;

namespace {

// A test of one run, as a call hands it to the metrics.
RunSeries OneRun(const RunReport& report) {
    PlannedRuns planned;
    planned.runs.push_back({kExitDone, report, {}});
    return SeriesOf(std::move(planned));
}

// Debian's node exporter and Prometheus' own checker, as CI installs them.
constexpr char kNodeExporter[] = "/usr/bin/prometheus-node-exporter";
constexpr char kPromtool[] = "/usr/bin/promtool";

void Unchecked(const char* tool) {
    GTEST_SKIP() << tool << " is not installed, so what it checks is left out: "
                 << "scripts/install-deps.sh ci installs it";
}

// Prometheus' programs come with CI's packages, not the tests': where one is
// missing, the checks that run it are left out and the test reports itself
// skipped, unless KELVO_CI_TOOLS (which .ci/run sets) requires them.
bool Installed(const char* tool) {
    if (access(tool, X_OK) == 0) return true;
    if (std::getenv("KELVO_CI_TOOLS"))
        ADD_FAILURE() << tool << " is missing, and KELVO_CI_TOOLS requires it";
    else
        Unchecked(tool);
    return false;
}

std::string ScratchFolder(const std::string& name) {
    std::string folder = std::string(KELVO_CLI_TEST_ROOT) + "/" + name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// Returns promtool's exit code, 0 when the text passes, or -1 when the command could not be
// started or was ended by a signal. The path is put between single quotes for the shell, so it
// must not hold one itself. Standard error is merged in, so that output carries the complaints for
// the failure message.
int PromtoolCheck(const std::string& path, std::string& output) {
    const std::string command = std::string(kPromtool) + " check metrics < '" + path + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Prometheus' own verdict on the file, where promtool is installed.
void ExpectPromtoolPasses(const std::string& path) {
    if (!Installed(kPromtool)) return;
    std::string lint;
    EXPECT_EQ(PromtoolCheck(path, lint), 0) << lint << ReadFile(path);
}

// A loopback port that nothing listens on at the moment.
int FreePort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, which makes bind pick a free one; getsockname then tells which it was.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(s);
        return -1;
    }
    close(s);
    return ntohs(address.sin_port);
}

// The body of GET /metrics, empty while nothing answers.
std::string FetchMetrics(int port) {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string response;
    if (connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        // Asking with HTTP/1.0 makes the server close the connection after its answer, and that
        // close is what ends the read loop below.
        const std::string request = "GET /metrics HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n";
        if (write(s, request.data(), request.size()) == static_cast<ssize_t>(request.size())) {
            char buffer[4096];
            for (ssize_t n; (n = read(s, buffer, sizeof buffer)) > 0;) response.append(buffer, n);
        }
    }
    close(s);
    const std::size_t body = response.find("\r\n\r\n");
    // An answer with another status counts as no answer, so that Metrics keeps trying and an error
    // page is not taken for metrics.
    if (response.rfind("HTTP/1.0 200", 0) != 0 && response.rfind("HTTP/1.1 200", 0) != 0) return {};
    // The body begins after the blank line, whose "\r\n\r\n" is four characters long.
    return body == std::string::npos ? std::string() : response.substr(body + 4);
}

// Node exporter with only its textfile collector, on a folder of the test's own.
class NodeExporter {
public:
    // The port is chosen before the fork, so that the child can listen on it and this object knows
    // where to ask. The constructor returns without waiting for the exporter to be ready; Metrics
    // does the waiting.
    NodeExporter(const std::string& textfileFolder) {
        port_ = FreePort();
        const std::string listen = "--web.listen-address=127.0.0.1:" + std::to_string(port_);
        const std::string folder = "--collector.textfile.directory=" + textfileFolder;
        pid_ = fork();
        if (pid_ == 0) {
            execl(kNodeExporter, kNodeExporter, listen.c_str(), "--collector.disable-defaults",
                  "--collector.textfile", folder.c_str(), "--log.level=warn",
                  static_cast<char*>(nullptr));
            // Reached only when execl fails. _exit ends the child at once, without running the
            // exit handlers and buffer flushes it inherited from the test program.
            _exit(127);
        }
    }
    ~NodeExporter() {
        // A failed fork leaves -1 here, and kill with -1 would signal every process this user may
        // signal.
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        // Collects the child, so it neither stays as a zombie nor still serves the folder once the
        // test has moved on.
        waitpid(pid_, nullptr, 0);
    }

    // Waits up to ten seconds for the exporter to answer.
    std::string Metrics() const {
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string metrics = FetchMetrics(port_);
            if (!metrics.empty()) return metrics;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return {};
    }

private:
    int port_ = -1;
    pid_t pid_ = -1;
};

// A real short run, read by the collector the way a fleet's exporter reads it.
TEST(OpenMetrics, NodeExporterServesTheRunsScoreWithItsLabels) {
    const std::string textfiles = ScratchFolder("textfiles");
    const std::string file = textfiles + "/kelvo-cpu.prom";
    const CliOutcome run = RunCliProcess({"cpu", "--seconds", "1", "--json", "--openmetrics", file},
                                         {{"TMPDIR", ScratchFolder("openmetrics-tmp")}});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const nlohmann::json json = nlohmann::json::parse(run.out);
    const std::string score = std::to_string(json.at("score").get<std::uint32_t>());
    const std::string device = json.at("description");

    const std::string text = ReadFile(file);
    EXPECT_NE(text.find("kelvo_score{test=\"cpu\",category=\"CPU\",device=\"" + device + "\"} " +
                        score + "\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("kelvo_run_duration_seconds{test=\"cpu\"} 1\n"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 6), "# EOF\n");
    ExpectPromtoolPasses(file);

    if (!Installed(kNodeExporter)) return;
    const NodeExporter exporter(textfiles);
    const std::string metrics = exporter.Metrics();
    ASSERT_FALSE(metrics.empty()) << "node exporter did not answer";
    // The exporter sorts the labels by name.
    EXPECT_NE(metrics.find("kelvo_score{category=\"CPU\",device=\"" + device + "\",test=\"cpu\"} " +
                           score + "\n"),
              std::string::npos)
        << metrics;
    EXPECT_NE(metrics.find("kelvo_rate{device=\"" + device +
                           "\",rate=\"list sorts\",test=\"cpu\",unit=\"per minute\"} " +
                           std::to_string(json["rates"][1].at("value").get<std::uint32_t>())),
              std::string::npos)
        << metrics;
    EXPECT_NE(metrics.find("node_textfile_scrape_error 0"), std::string::npos) << metrics;
}

// The file is replaced, never rewritten in place: a reader that opened the old
// one keeps it whole, and a failure leaves the old one and no stray file.
TEST(OpenMetrics, ReplacesTheFileWholeAndEscapesLabelValues) {
    const std::string folder = ScratchFolder("replace");
    const std::string path = folder + "/kelvo.prom";
    WriteFile(path, "old\n");
    const std::string reader = folder + "/reader";
    fs::create_hard_link(path, reader);

    RunReport report;
    report.test = TestKind::Fpu;
    report.record = {2000, "[ A \"quoted\" back\\slash\nCPU ]", {2000, 2000}};
    report.seconds = 30;
    const std::string text = OpenMetricsText({OneRun(report)});
    EXPECT_NE(text.find("device=\"[ A \\\"quoted\\\" back\\\\slash\\nCPU ]\""), std::string::npos)
        << text;
    EXPECT_EQ(WriteOpenMetricsFile(path, text), "");
    EXPECT_EQ(ReadFile(path), text);
    EXPECT_EQ(ReadFile(reader), "old\n");
    ExpectPromtoolPasses(path);

    EXPECT_EQ(WriteOpenMetricsFile(folder + "/missing/kelvo.prom", text),
              "No such file or directory");
    fs::create_directory(folder + "/a-folder");
    EXPECT_NE(WriteOpenMetricsFile(folder + "/a-folder", text), "");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 3);
}

// A name from /proc/cpuinfo, a monitor or a partition may hold any bytes; one
// that is not UTF-8 would make a reader refuse the whole file. The label
// carries the name as the JSON does.
TEST(OpenMetrics, DeviceNamesThatAreNotUtf8BecomeValidLabels) {
    const struct {
        const char* what;
        std::string name, label;
    } cases[] = {
        {"Latin-1 byte", "[ Gr\xFCn CPU ]", "[ Gr\xEF\xBF\xBDn CPU ]"},
        {"stray continuation", "[ \x80 CPU ]", "[ \xEF\xBF\xBD CPU ]"},
        {"cut sequence", "[ 512 MB Partition \xE2\x82",
         "[ 512 MB Partition \xEF\xBF\xBD\xEF\xBF\xBD"},
        {"overlong slash", "[ \xC0\xAF ]", "[ \xEF\xBF\xBD\xEF\xBF\xBD ]"},
        {"surrogate", "[ \xED\xA0\x80 ]", "[ \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD ]"},
        {"valid text stays", "[ Gr\xC3\xBCn \xE2\x82\xAC ]", "[ Gr\xC3\xBCn \xE2\x82\xAC ]"},
    };
    const std::string folder = ScratchFolder("not-utf8");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RunReport report;
        report.test = TestKind::Hdd;
        report.record = {900, c.name, {800, 1000}};
        const std::string text = OpenMetricsText({OneRun(report)});
        EXPECT_NE(text.find("kelvo_score{test=\"hdd\",category=\"Hard Disk\",device=\"" + c.label +
                            "\"}"),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find("kelvo_rate{test=\"hdd\",device=\"" + c.label + "\","),
                  std::string::npos);
        EXPECT_EQ(JsonString(c.name), "\"" + c.label + "\"");
        const std::string path = folder + "/kelvo.prom";
        ASSERT_EQ(WriteOpenMetricsFile(path, text), "");
        ExpectPromtoolPasses(path);
    }
}

// Several tests of one call share each family's header, their samples kept
// together under it as the format asks; a run's notes are samples of their own.
TEST(OpenMetrics, TheTestsOfOneCallShareEachFamily) {
    RunReport cpu;
    cpu.test = TestKind::Cpu;
    cpu.record = {1500, "[ CPU ]", {1500, 1500}};
    cpu.notes = {{"other_load", "Other programs used 1.2 CPUs during the run.", {}}};
    RunReport hdd;
    hdd.test = TestKind::Hdd;
    hdd.record = {900, "[ 100 MB Partition ]", {800, 1000}};
    RunSeries hddRuns = OneRun(hdd);
    hddRuns.summary.interval = ScoreInterval{880, 910, 1.25, 0.96};  // of --runs 6 or more
    const std::string text = OpenMetricsText({OneRun(cpu), hddRuns});
    for (const char* family :
         {"kelvo_score", "kelvo_rate", "kelvo_run_note", "kelvo_score_interval_percent",
          "kelvo_run_duration_seconds", "kelvo_build_info"}) {
        const std::string header = std::string("# TYPE ") + family + " gauge\n";
        const std::size_t at = text.find(header);
        ASSERT_NE(at, std::string::npos) << family;
        EXPECT_EQ(text.find(header, at + 1), std::string::npos) << family;
    }
    EXPECT_NE(text.find("kelvo_score{test=\"cpu\",category=\"CPU\",device=\"[ CPU ]\"} 1500\n"
                        "kelvo_score{test=\"hdd\""),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("kelvo_run_note{test=\"cpu\",note=\"other_load\"} 1\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("# UNIT kelvo_score_interval_percent percent\n"), std::string::npos);
    EXPECT_NE(text.find("\nkelvo_score_interval_percent{test=\"hdd\"} 1.250\n"), std::string::npos)
        << text;
    const std::string path = ScratchFolder("families") + "/kelvo.prom";
    EXPECT_EQ(WriteOpenMetricsFile(path, text), "");
    ExpectPromtoolPasses(path);
    EXPECT_EQ(OpenMetricsText({OneRun(hdd)}).find("kelvo_run_note"), std::string::npos);
    EXPECT_EQ(OpenMetricsText({OneRun(cpu)}).find("kelvo_score_interval_percent"),
              std::string::npos);
}

}  // namespace
