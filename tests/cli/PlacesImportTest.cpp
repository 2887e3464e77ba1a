// codfisc places import, info and reset through the real program: a newer
// archive changes what codfisc says, a broken one changes nothing.

#include "TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

struct Outcome
{
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string shellQuoted(const std::string &text)
{
    std::string result = "'";
    for (char c : text)
        result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return result + "'";
}

std::string fileText(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string sourceFile(const char *name)
{
    const std::filesystem::path path = std::filesystem::path(SOURCES_DIR) / name;
    return std::filesystem::exists(path) ? fileText(path) : std::string();
}

// The archive the program ships, in ANPR's own format.
std::string archiveOf2026() { return sourceFile("ANPR_archivio_comuni_2026-06-04.csv"); }

void replaceOnce(std::string &text, const std::string &from, const std::string &to)
{
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

// The archive as it might read in the autumn of 2026: NUOVO BORGO (VI) is
// made, ABRIOLA and ACERENZA merge into ABRIOLA-ACERENZA, ABBADIA SAN
// SALVATORE is renamed.
std::string newerArchive()
{
    std::string text = archiveOf2026();
    replaceOnce(text, "17,1861-03-17,9999-12-31,076001,A013,ABRIOLA,ABRIOLA,,,76,076,17,PZ,A,PZ,,2016-06-17,",
        "17,1861-03-17,2026-07-31,076001,A013,ABRIOLA,ABRIOLA,,,76,076,17,,C,PZ,,2026-08-01,");
    replaceOnce(text, "24,1861-03-17,9999-12-31,076002,A020,ACERENZA,ACERENZA,,,76,076,17,PZ,A,PZ,,2016-06-17,",
        "24,1861-03-17,2026-07-31,076002,A020,ACERENZA,ACERENZA,,,76,076,17,,C,PZ,,2026-08-01,");
    replaceOnce(text,
        "8,1867-07-22,9999-12-31,052001,A006,ABBADIA SAN SALVATORE,ABBADIA SAN SALVATORE,,,52,052,09,SI,A,SI,,"
        "2016-06-17,",
        "8,1867-07-22,2026-09-30,052001,A006,ABBADIA SAN SALVATORE,ABBADIA SAN SALVATORE,,,52,052,09,,C,SI,,"
        "2026-10-01,");
    text += "90001,2026-09-01,9999-12-31,024999,M999,NUOVO BORGO,NUOVO BORGO,,,90001,024,05,VI,A,VI,,2026-09-01,\n"
            "90002,2026-08-01,9999-12-31,076999,M998,ABRIOLA-ACERENZA,ABRIOLA-ACERENZA,,,90002,076,17,PZ,A,PZ,,"
            "2026-08-01,\n"
            "90003,2026-10-01,9999-12-31,052001,A006,ABBADIA SAN SALVATORE AMIATA,ABBADIA SAN SALVATORE AMIATA,,,"
            "52,052,09,SI,A,SI,,2026-10-01,\n";
    return text;
}

// A person's working directory and data folder, as a fresh user has them.
class PlacesImport : public testing::Test
{
protected:
    TempFolder home;

    void SetUp() override
    {
        if (archiveOf2026().empty())
            GTEST_SKIP() << "the register sources are not at " << SOURCES_DIR;
        std::filesystem::create_directories(home.path() / "work");
    }

    std::filesystem::path dataFolder() const { return home.path() / "share" / "calcod"; }

    // Runs codfisc in the person's working directory; prefix goes before it
    // in the shell, for limits.
    Outcome codfisc(const std::vector<std::string> &args, const std::string &prefix = {}) const
    {
        std::string command = prefix + "cd " + shellQuoted((home.path() / "work").string())
            + " && HOME=" + shellQuoted(home.path().string())
            + " XDG_DATA_HOME=" + shellQuoted((home.path() / "share").string()) + " " + shellQuoted(CODFISC_PATH);
        for (const auto &arg : args)
            command += " " + shellQuoted(arg);
        command += " >" + shellQuoted((home.path() / "out").string()) + " 2>"
            + shellQuoted((home.path() / "err").string()) + " </dev/null";
        const int status = std::system(("sh -c " + shellQuoted(command)).c_str());
        Outcome run;
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = home.read("out");
        run.err = home.read("err");
        return run;
    }

    std::string archiveFile(const std::string &name, const std::string &bytes) const
    {
        home.write(name, bytes);
        return (home.path() / name).string();
    }

    std::string asOf() const
    {
        const std::string info = codfisc({"places", "info"}).out;
        const auto at = info.find("as of\t");
        return at == std::string::npos ? std::string() : info.substr(at + 6, 10);
    }
};

std::vector<std::string> encodeArgs(const std::string &place, const std::string &date)
{
    return {"encode", "--surname", "Rossi", "--name", "Mario", "--sex", "M", "--date", date, "--place", place};
}

TEST_F(PlacesImport, ANewerArchiveChangesWhatCodfiscSays)
{
    // Before: the places of the archive of 2026.
    EXPECT_EQ(asOf(), "2026-06-04");
    EXPECT_EQ(codfisc({"check", "RSSMRA26P01M999F"}).exitCode, 1);
    EXPECT_NE(codfisc(encodeArgs("ABBADIA SAN SALVATORE AMIATA", "2026-11-01")).exitCode, 0);
    EXPECT_EQ(codfisc(encodeArgs("A013", "2026-09-01")).err.find("non era in uso"), std::string::npos);

    const Outcome import = codfisc({"places", "import", archiveFile("newer.csv", newerArchive())});
    ASSERT_EQ(import.exitCode, 0) << import.err;
    EXPECT_TRUE(std::filesystem::exists(dataFolder() / "comuni.tsv"));
    EXPECT_TRUE(std::filesystem::exists(dataFolder() / "cdcmn.cff"));

    // After: the new municipality, the merger and the rename, in a new run.
    EXPECT_EQ(asOf(), "2026-10-01");
    EXPECT_NE(codfisc({"places", "info"}).out.find("source\tnewer.csv"), std::string::npos);
    const Outcome added = codfisc({"check", "RSSMRA26P01M999F"});
    EXPECT_EQ(added.exitCode, 0);
    EXPECT_EQ(added.out, "RSSMRA26P01M999F\tvalid\t\n");
    EXPECT_EQ(codfisc({"check", "RSSMRA26M01M998S"}).out, "RSSMRA26M01M998S\tvalid\t\n");
    const Outcome merged = codfisc(encodeArgs("A013", "2026-09-01"));
    EXPECT_NE(merged.err.find("non era in uso"), std::string::npos) << merged.out << merged.err;
    const Outcome renamed = codfisc(encodeArgs("ABBADIA SAN SALVATORE AMIATA", "2026-11-01"));
    EXPECT_EQ(renamed.exitCode, 0) << renamed.err;
    EXPECT_NE(renamed.out.find("A006"), std::string::npos);

    // And back.
    EXPECT_EQ(codfisc({"places", "reset"}).exitCode, 0);
    EXPECT_EQ(asOf(), "2026-06-04");
    EXPECT_EQ(codfisc({"check", "RSSMRA26P01M999F"}).exitCode, 1);
    EXPECT_FALSE(std::filesystem::exists(dataFolder() / "comuni.tsv"));
}

// A portable copy keeps the list beside its register, the old files as .bak.
TEST_F(PlacesImport, APortableCopyKeepsItBesideItsRegister)
{
    home.write("work/cdcmn.cff", fileText(std::filesystem::path(REGISTER_DIR) / "cdcmn.cff"));
    const std::string shipped = home.read("work/cdcmn.cff");
    ASSERT_EQ(codfisc({"places", "import", archiveFile("newer.csv", newerArchive())}).exitCode, 0);
    EXPECT_TRUE(std::filesystem::exists(home.path() / "work" / "comuni.tsv"));
    EXPECT_EQ(home.read("work/cdcmn.cff.bak"), shipped);
    EXPECT_NE(home.read("work/cdcmn.cff"), shipped);
    EXPECT_FALSE(std::filesystem::exists(dataFolder()));
    ASSERT_EQ(codfisc({"places", "import", archiveFile("newer.csv", newerArchive())}).exitCode, 0);
    EXPECT_TRUE(std::filesystem::exists(home.path() / "work" / "comuni.tsv.bak"));
    EXPECT_EQ(codfisc({"places", "reset"}).exitCode, 0);
    EXPECT_EQ(home.read("work/cdcmn.cff"), shipped);
    EXPECT_EQ(asOf(), "2026-06-04");
}

struct BadFile
{
    const char *name;
    std::string (*make)(const std::filesystem::path &folder); // returns the path to import
    const char *said;                                         // in the message
};

void PrintTo(const BadFile &c, std::ostream *out) { *out << c.name; }

std::string written(const std::filesystem::path &folder, const std::string &bytes)
{
    std::ofstream(folder / "bad.csv", std::ios::binary) << bytes;
    return (folder / "bad.csv").string();
}

const BadFile badFiles[] = {
    {"empty file", [](const std::filesystem::path &f) { return written(f, ""); }, "il file è vuoto"},
    {"another CSV", [](const std::filesystem::path &f) { return written(f, "name,code\nRoma,H501\n"); },
        "riga 1: non è l'archivio dei comuni dell'ANPR"},
    {"cut inside a row", [](const std::filesystem::path &f) { return written(f, archiveOf2026().substr(0, 500000)); },
        "campi dove l'intestazione ne ha 18"},
    {"cut at a row's end",
        [](const std::filesystem::path &f) {
            const std::string text = archiveOf2026();
            return written(f, text.substr(0, text.find('\n', 500000) + 1));
        },
        "i codici non si ritirano mai"},
    {"one id, two contents",
        [](const std::filesystem::path &f) {
            return written(f,
                newerArchive()
                    + "1,1924-11-14,9999-12-31,028001,A001,ABANO BAGNI,ABANO BAGNI,,,28,028,05,PD,A,PD,,"
                      "2016-06-17,\n");
        },
        "dice altro dalla riga"},
    {"two periods of a code overlap",
        [](const std::filesystem::path &f) {
            return written(f,
                newerArchive()
                    + "99999,1990-01-01,1999-12-31,058091,H501,ROMA NUOVA,ROMA NUOVA,,,58,058,12,,C,RM,,"
                      "2026-07-01,\n");
        },
        "si sovrappone al suo periodo"},
    {"a day that is not one",
        [](const std::filesystem::path &f) {
            return written(f, newerArchive() + "99998,2026-02-30,9999-12-31,024998,M997,X,X,,,1,024,05,VI,A,VI,,,\n");
        },
        "non è una data"},
    {"FIFO",
        [](const std::filesystem::path &f) {
            ::mkfifo((f / "fifo").c_str(), 0600);
            return (f / "fifo").string();
        },
        "non è un file normale"},
    {"/dev/zero", [](const std::filesystem::path &) { return std::string("/dev/zero"); }, "non è un file normale"},
    {"2 GB file",
        [](const std::filesystem::path &f) {
            // Sparse: no disk is used, the size alone is refused, unread.
            std::ofstream(f / "huge.csv", std::ios::binary) << "id,";
            std::filesystem::resize_file(f / "huge.csv", std::uintmax_t{2} * 1024 * 1024 * 1024);
            return (f / "huge.csv").string();
        },
        "più grande di qualunque archivio"},
    {"no such file", [](const std::filesystem::path &f) { return (f / "missing.csv").string(); },
        "lettura non riuscita: file o cartella inesistente"},
    {"a quoted field left open",
        [](const std::filesystem::path &f) {
            return written(f, newerArchive() + "99996,\"2026-01-01,9999-12-31,024996,M996,X,X,,,1,024,05,VI,A,VI,,,\n");
        },
        "un campo tra virgolette non si chiude"},
};

class BrokenArchive : public PlacesImport, public testing::WithParamInterface<BadFile>
{
};

TEST_P(BrokenArchive, IsRefusedAndChangesNothing)
{
    ASSERT_EQ(codfisc({"places", "import", archiveFile("newer.csv", newerArchive())}).exitCode, 0);
    const std::string list = fileText(dataFolder() / "comuni.tsv");
    const std::string records = fileText(dataFolder() / "cdcmn.cff");

    const Outcome run = codfisc({"places", "import", GetParam().make(home.path())});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find(GetParam().said), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("nulla è cambiato"), std::string::npos) << run.err;
    EXPECT_EQ(fileText(dataFolder() / "comuni.tsv"), list);
    EXPECT_EQ(fileText(dataFolder() / "cdcmn.cff"), records);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dataFolder()), {}), 2) << "no file left half-written";
    EXPECT_EQ(asOf(), "2026-10-01");
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenArchive, testing::ValuesIn(badFiles), [](const testing::TestParamInfo<BadFile> &info) {
        std::string name;
        for (char c : std::string(info.param.name))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

struct OddFile
{
    const char *name;
    std::string (*make)(const std::string &archive);
};

void PrintTo(const OddFile &c, std::ostream *out) { *out << c.name; }

// Each is read as the archive it is: the same places as the plain file.
const OddFile oddFiles[] = {
    {"byte-order mark and CRLF",
        [](const std::string &archive) {
            std::string text = "\xEF\xBB\xBF";
            for (char c : archive)
                text += c == '\n' ? std::string("\r\n") : std::string(1, c);
            return text;
        }},
    {"repeated rows", [](const std::string &archive) { return archive + archive.substr(archive.find('\n') + 1); }},
    {"days as dd/mm/yyyy, with a byte-order mark, as a spreadsheet saves them",
        [](const std::string &archive) {
            std::string text = "\xEF\xBB\xBF" + archive;
            const auto digits = [&](std::size_t at, std::size_t count) {
                return at + count <= text.size()
                    && std::all_of(text.begin() + static_cast<std::ptrdiff_t>(at),
                        text.begin() + static_cast<std::ptrdiff_t>(at + count), [](char c) { return c >= '0' && c <= '9'; });
            };
            for (std::size_t at = 0; at + 10 <= text.size(); ++at)
                if (digits(at, 4) && text[at + 4] == '-' && digits(at + 5, 2) && text[at + 7] == '-' && digits(at + 8, 2))
                    text.replace(at, 10, text.substr(at + 8, 2) + '/' + text.substr(at + 5, 2) + '/' + text.substr(at, 4));
            return text;
        }},
    {"every field in quotes, a quote doubled in a field no place reads",
        [](const std::string &archive) {
            std::string text = "\"";
            for (char c : archive)
                text += c == ',' ? std::string("\",\"") : c == '\n' ? std::string("\"\n\"") : std::string(1, c);
            text.erase(text.size() - 1);
            const auto source = text.find("\"SIGLAPROVINCIA\"");
            text.replace(text.find('\n', source) - 1, 0, " \"\"x\"\"");
            return text;
        }},
    {"semicolons, as a spreadsheet with Italian settings saves it",
        [](const std::string &archive) {
            std::string text = archive;
            std::replace(text.begin(), text.end(), ',', ';');
            return text;
        }},
    {"republished English column names",
        [](const std::string &archive) {
            std::string text = archive;
            text.replace(0, text.find('\n'),
                "id,institution_date,end_date,istat_id,registry_code,name_it,name_transliterated,alternative_name,"
                "alternative_name_transliterated,anpr_id,istat_province_id,istat_region_id,istat_prefecture_id,status,"
                "provincial_code,source,last_update,istat_discontinued_code");
            for (const auto &[from, to] : {std::pair<std::string, std::string>{",A,", ",active,"},
                     std::pair<std::string, std::string>{",C,", ",discontinued,"}})
                for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + 1))
                    text.replace(at, from.size(), to);
            return text;
        }},
};

class OddArchive : public PlacesImport, public testing::WithParamInterface<OddFile>
{
};

TEST_P(OddArchive, IsReadAsTheArchiveItIs)
{
    ASSERT_EQ(codfisc({"places", "import", archiveFile("plain.csv", newerArchive())}).exitCode, 0);
    const std::string plain = fileText(dataFolder() / "comuni.tsv");
    const Outcome run = codfisc({"places", "import", archiveFile("odd.csv", GetParam().make(newerArchive()))});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::string odd = fileText(dataFolder() / "comuni.tsv");
    // Only the source named in the first line differs.
    EXPECT_EQ(odd.substr(odd.find('\n')), plain.substr(plain.find('\n')));
}

INSTANTIATE_TEST_SUITE_P(
    Files, OddArchive, testing::ValuesIn(oddFiles), [](const testing::TestParamInfo<OddFile> &info) {
        std::string name;
        for (char c : std::string(info.param.name))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// Windows-1252 instead of UTF-8: the accented names come out the same.
TEST_F(PlacesImport, AWindows1252ArchiveIsReadAsSuch)
{
    // Windows-1252 has no Č (SAVOGNA's OBČINA): such a file is saved with C.
    std::string text = newerArchive();
    for (auto at = text.find("Č"); at != std::string::npos; at = text.find("Č", at))
        text.replace(at, std::string("Č").size(), "C");
    ASSERT_EQ(codfisc({"places", "import", archiveFile("plain.csv", text)}).exitCode, 0);
    const std::string plain = fileText(dataFolder() / "comuni.tsv");
    archiveFile("utf8.csv", text);
    const std::string converted = (home.path() / "cp1252.csv").string();
    ASSERT_EQ(std::system(("iconv -f UTF-8 -t CP1252 " + shellQuoted((home.path() / "utf8.csv").string()) + " > "
                  + shellQuoted(converted))
                              .c_str()),
        0);
    ASSERT_EQ(codfisc({"places", "import", converted}).exitCode, 0);
    const std::string odd = fileText(dataFolder() / "comuni.tsv");
    EXPECT_EQ(odd.substr(odd.find('\n')), plain.substr(plain.find('\n')));
    EXPECT_NE(odd.find("PATERNÒ"), std::string::npos);
}

std::string registerLabels(const std::string &bytes)
{
    // Each record: its name, province and code, "NAME|PR|CODE\n".
    std::string labels;
    for (std::size_t at = 0; at + 29 <= bytes.size(); at += 29) {
        const auto field = [&](std::size_t offset) {
            return bytes.substr(at + offset + 1, static_cast<unsigned char>(bytes[at + offset]));
        };
        labels += field(0) + '|' + field(21) + '|' + field(24) + '\n';
    }
    return labels;
}

// An archive older than the list in use is refused, naming both dates, unless asked for.
TEST_F(PlacesImport, AnOlderArchiveIsRefusedUnlessAskedFor)
{
    const std::string older = archiveFile("older.csv", sourceFile("comuni_storico_anpr_2024-05-31.csv"));
    const Outcome refused = codfisc({"places", "import", older});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.err.find("l'archivio è al 2024-05-31, più vecchio dell'elenco in uso, al 2026-06-04"),
        std::string::npos)
        << refused.err;
    EXPECT_NE(refused.err.find("nulla è cambiato"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dataFolder() / "comuni.tsv"));
    EXPECT_EQ(asOf(), "2026-06-04");

    const Outcome taken = codfisc({"places", "import", "--older", older});
    ASSERT_EQ(taken.exitCode, 0) << taken.err;
    EXPECT_EQ(asOf(), "2024-05-31");
    // M439, which the older archive lacks, stays with its periods.
    EXPECT_NE(taken.err.find("1 codice dell'elenco in uso manca nell'archivio e resta con i suoi periodi: M439"),
        std::string::npos)
        << taken.err;
    EXPECT_EQ(codfisc({"check", "RSSMRA26C15M439D"}).out, "RSSMRA26C15M439D\tvalid\t\n");
    EXPECT_NE(registerLabels(fileText(dataFolder() / "cdcmn.cff")).find("CASTEGNERO NANTO|VI|M439\n"),
        std::string::npos);
}

// Codes the new archive lacks stay, with their periods, and are said.
TEST_F(PlacesImport, CodesTheArchiveLacksAreKept)
{
    std::string text = newerArchive();
    replaceOnce(text,
        "23100,2026-02-21,9999-12-31,024129,M439,CASTEGNERO NANTO,CASTEGNERO NANTO,,CASTEGNERO NANTO,24,024,05,VI,A,"
        "VI,,2026-03-18,\n",
        "");
    replaceOnce(text, "4993,1861-03-17,2026-01-31,018082,E608,LIRIO,LIRIO,,,18,018,03,PV,C,PV,,2026-03-04,\n", "");
    const Outcome run = codfisc({"places", "import", archiveFile("lacking.csv", text)});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("2 codici dell'elenco in uso mancano nell'archivio e restano con i loro periodi: E608, M439"),
        std::string::npos)
        << run.err;
    EXPECT_EQ(codfisc({"check", "RSSMRA26C15M439D"}).out, "RSSMRA26C15M439D\tvalid\t\n");
    const Outcome lirio = codfisc(encodeArgs("Lirio", "2026-05-20"));
    EXPECT_EQ(lirio.exitCode, 0) << lirio.err;
    EXPECT_NE(lirio.err.find("dal 17/03/1861 al 31/01/2026"), std::string::npos) << lirio.err;
}

struct RightArchive
{
    const char *name;
    void (*change)(std::string &archive);
    std::vector<std::string> labels;                            // "NAME|PR|CODE" in the register
    std::vector<std::pair<std::string, std::string>> encodings; // date, code encode --place gives
    const char *place;
};

void PrintTo(const RightArchive &c, std::ostream *out) { *out << c.name; }

const RightArchive rightArchives[] = {
    {"two ceased SOVIZZO of one year",
        [](std::string &text) {
            replaceOnce(text,
                "23094,2024-01-22,9999-12-31,024128,M436,SOVIZZO,SOVIZZO,,SOVIZZO,24,024,05,VI,A,VI,,2024-01-24,",
                "23094,2024-01-22,2024-12-31,024128,M436,SOVIZZO,SOVIZZO,,SOVIZZO,24,024,05,,C,VI,,2026-08-01,");
            text += "90005,2025-01-01,9999-12-31,024131,M994,VALLE DEL SOVIZZO,VALLE DEL SOVIZZO,,,24,024,05,VI,A,VI,,"
                    "2026-08-01,\n";
        },
        {"SOVIZZO (I879)|VI|I879", "SOVIZZO (M436)|VI|M436", "VALLE DEL SOVIZZO|VI|M994"},
        {{"2024-06-01", "M436"}, {"2020-06-01", "I879"}}, "Sovizzo"},
    {"a merger that keeps a long name under a new code",
        [](std::string &text) {
            replaceOnce(text,
                "5932,1866-11-19,9999-12-31,024061,F464,MONTECCHIO MAGGIORE,MONTECCHIO MAGGIORE,,,24,024,05,VI,A,VI,,"
                "2016-06-17,",
                "5932,1866-11-19,2026-07-31,024061,F464,MONTECCHIO MAGGIORE,MONTECCHIO MAGGIORE,,,24,024,05,,C,VI,,"
                "2026-08-01,");
            text += "90006,2026-08-01,9999-12-31,024132,M993,MONTECCHIO MAGGIORE,MONTECCHIO MAGGIORE,,,24,024,05,VI,A,"
                    "VI,,2026-08-01,\n";
        },
        {"MONTECCHIO MAGGIORE|VI|M993", "MONTECCHIO. (-2026)|VI|F464"}, {{"2026-09-01", "M993"}, {"2020-01-01", "F464"}},
        "Montecchio Maggiore"},
    {"the same merger announced ahead, the new row in status D",
        [](std::string &text) {
            replaceOnce(text,
                "5932,1866-11-19,9999-12-31,024061,F464,MONTECCHIO MAGGIORE,MONTECCHIO MAGGIORE,,,24,024,05,VI,A,VI,,"
                "2016-06-17,",
                "5932,1866-11-19,2029-12-31,024061,F464,MONTECCHIO MAGGIORE,MONTECCHIO MAGGIORE,,,24,024,05,VI,A,VI,,"
                "2026-08-01,");
            // Far ahead, so that no birth the test could type is on or after it.
            text += "90006,2030-01-01,9999-12-31,024132,M993,MONTECCHIO MAGGIORE,MONTECCHIO MAGGIORE,,,24,024,05,VI,D,"
                    "VI,,2026-08-01,\n";
        },
        {"MONTECCHIO MAGGIORE|VI|M993", "MONTECCHIO. (-2029)|VI|F464"}, {{"2026-09-01", "F464"}},
        "Montecchio Maggiore"},
    {"a province recoded, as the Sardinian reform does",
        [](std::string &text) {
            replaceOnce(text, "22842,2016-04-28,9999-12-31,111009,B745,CARBONIA,CARBONIA,,,112,111,20,CA,A,SU,,2017-11-13,",
                "22842,2016-04-28,2026-06-30,111009,B745,CARBONIA,CARBONIA,,,112,111,20,,C,SU,,2026-07-01,");
            text += "90008,2026-07-01,9999-12-31,111009,B745,CARBONIA,CARBONIA,,,112,111,20,CI,A,CI,,2026-07-01,\n";
        },
        {"CARBONIA|CI|B745"}, {{"2026-08-01", "B745"}, {"2020-01-01", "B745"}}, "Carbonia (CI)"},
};

class RightArchiveTaken : public PlacesImport, public testing::WithParamInterface<RightArchive>
{
};

TEST_P(RightArchiveTaken, WithLabelsThatTellItsPlacesApart)
{
    std::string text = archiveOf2026();
    GetParam().change(text);
    const Outcome run = codfisc({"places", "import", archiveFile("right.csv", text)});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string labels = registerLabels(fileText(dataFolder() / "cdcmn.cff"));
    for (const std::string &label : GetParam().labels)
        EXPECT_NE(labels.find(label + '\n'), std::string::npos) << label;
    for (const auto &[date, code] : GetParam().encodings) {
        const Outcome encoded = codfisc(encodeArgs(GetParam().place, date));
        EXPECT_EQ(encoded.exitCode, 0) << date << ' ' << encoded.err;
        EXPECT_EQ(encoded.out.substr(0, 16).substr(std::min<std::size_t>(11, encoded.out.size()), 4), code)
            << date << ' ' << encoded.out << encoded.err;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Archives, RightArchiveTaken, testing::ValuesIn(rightArchives), [](const testing::TestParamInfo<RightArchive> &info) {
        std::string name;
        for (char c : std::string(info.param.name))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// A run stopped between the two renames: the next run sees one whole pair,
// the new one when its register was in place, else the old one.
class StoppedImport : public PlacesImport, public testing::WithParamInterface<bool>
{
};

TEST_P(StoppedImport, LeavesOneWholePair)
{
    const bool registerPlaced = GetParam();
    ASSERT_EQ(codfisc({"places", "import", archiveFile("newer.csv", newerArchive())}).exitCode, 0);
    const std::string oldList = fileText(dataFolder() / "comuni.tsv");
    const std::string oldRegister = fileText(dataFolder() / "cdcmn.cff");
    std::string other = newerArchive();
    other += "90007,2026-10-02,9999-12-31,024133,M992,BORGO DI PROVA,BORGO DI PROVA,,,24,024,05,VI,A,VI,,2026-10-02,\n";
    ASSERT_EQ(codfisc({"places", "import", archiveFile("other.csv", other)}).exitCode, 0);
    const std::string newList = fileText(dataFolder() / "comuni.tsv");
    const std::string newRegister = fileText(dataFolder() / "cdcmn.cff");

    // The state such a run leaves: the new list written whole beside its name.
    home.write("share/calcod/comuni.tsv", oldList);
    home.write("share/calcod/comuni.tsv.pending", newList);
    home.write("share/calcod/cdcmn.cff", registerPlaced ? newRegister : oldRegister);

    EXPECT_EQ(asOf(), registerPlaced ? "2026-10-02" : "2026-10-01");
    EXPECT_EQ(codfisc({"places", "BORGO DI PROVA"}).exitCode, registerPlaced ? 0 : 1);
    EXPECT_EQ(fileText(dataFolder() / "comuni.tsv"), registerPlaced ? newList : oldList);
    EXPECT_EQ(fileText(dataFolder() / "cdcmn.cff"), registerPlaced ? newRegister : oldRegister);
    // And a later import goes on from that pair.
    ASSERT_EQ(codfisc({"places", "import", archiveFile("other.csv", other)}).exitCode, 0);
    EXPECT_EQ(fileText(dataFolder() / "comuni.tsv"), newList);
    EXPECT_FALSE(std::filesystem::exists(dataFolder() / "comuni.tsv.pending"));
}

// The same with a real kill at moments spread over an import: after each,
// the list and the register agree on the place the new archive adds.
TEST_F(PlacesImport, AKilledImportLeavesAPairThatAgrees)
{
    ASSERT_EQ(codfisc({"places", "import", archiveFile("newer.csv", newerArchive())}).exitCode, 0);
    std::string other = newerArchive();
    other += "90007,2026-10-02,9999-12-31,024133,M992,BORGO DI PROVA,BORGO DI PROVA,,,24,024,05,VI,A,VI,,2026-10-02,\n";
    const std::string otherFile = archiveFile("other.csv", other);
    for (int milliseconds = 10; milliseconds <= 200; milliseconds += 10) {
        // Back to the first pair (from the shipped list: an import over the
        // other would keep its M992), then an import killed after the delay.
        ASSERT_EQ(codfisc({"places", "reset"}).exitCode, 0);
        ASSERT_EQ(codfisc({"places", "import", archiveFile("newer.csv", newerArchive())}).exitCode, 0);
        const std::string delay = std::to_string(milliseconds / 1000.0);
        const std::string run = "cd " + shellQuoted((home.path() / "work").string()) + " && HOME="
            + shellQuoted(home.path().string()) + " XDG_DATA_HOME=" + shellQuoted((home.path() / "share").string())
            + " exec " + shellQuoted(CODFISC_PATH) + " places import " + shellQuoted(otherFile)
            + " >/dev/null 2>&1 </dev/null";
        const std::string killed
            = "sh -c " + shellQuoted(run) + " & pid=$!; sleep " + delay + "; kill -9 $pid 2>/dev/null; wait $pid";
        std::system(("sh -c " + shellQuoted(killed)).c_str());
        const bool listed = codfisc({"places", "BORGO DI PROVA"}).exitCode == 0;
        const std::string labels = registerLabels(fileText(dataFolder() / "cdcmn.cff"));
        EXPECT_EQ(labels.find("BORGO DI PROVA|VI|M992\n") != std::string::npos, listed) << "killed after " << delay;
        EXPECT_EQ(asOf(), listed ? "2026-10-02" : "2026-10-01") << "killed after " << delay;
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, StoppedImport, testing::Bool(), [](const testing::TestParamInfo<bool> &info) {
    return info.param ? std::string("after_the_register_was_renamed") : std::string("before_the_register_was_renamed");
});

// A write that fails (the disk full, here a file-size limit) leaves the
// previous list in use and no half-written file.
TEST_F(PlacesImport, AFailedWriteLeavesThePreviousList)
{
    ASSERT_EQ(codfisc({"places", "import", archiveFile("newer.csv", newerArchive())}).exitCode, 0);
    const std::string list = fileText(dataFolder() / "comuni.tsv");
    std::string other = newerArchive();
    replaceOnce(other, "NUOVO BORGO,NUOVO BORGO", "BORGO NUOVO,BORGO NUOVO");
    const Outcome run = codfisc({"places", "import", archiveFile("other.csv", other)}, "trap '' XFSZ; ulimit -f 100; ");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("scrittura di "), std::string::npos) << run.err;
    EXPECT_EQ(fileText(dataFolder() / "comuni.tsv"), list);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dataFolder()), {}), 2);
    EXPECT_EQ(codfisc({"places", "info"}).out.find("other.csv"), std::string::npos);
}

// --json after each places command, and after places itself: an object on
// standard output with the facts the text says.
TEST_F(PlacesImport, JsonWhereverCodfiscTakesIt)
{
    const std::string shippedAsOf = asOf();
    const Outcome import = codfisc({"places", "import", "--json", archiveFile("newer.csv", newerArchive())});
    ASSERT_EQ(import.exitCode, 0) << import.err;
    const auto imported = nlohmann::json::parse(import.out);
    const std::string importedAsOf = asOf();
    EXPECT_NE(importedAsOf, shippedAsOf);
    EXPECT_EQ(imported["as_of"], importedAsOf);
    EXPECT_EQ(imported["added"], 2);
    EXPECT_EQ(imported["kept_in"], dataFolder().string());

    for (const auto &args :
        std::vector<std::vector<std::string>>{{"places", "info", "--json"}, {"places", "--json", "info"}}) {
        const Outcome info = codfisc(args);
        ASSERT_EQ(info.exitCode, 0) << info.err;
        const auto said = nlohmann::json::parse(info.out);
        EXPECT_EQ(said["as_of"], importedAsOf);
        EXPECT_EQ(said["kind"], "imported");
        EXPECT_EQ(said["source"], "newer.csv");
        EXPECT_EQ(said["kept_in"], dataFolder().string());
        EXPECT_GT(said["codes"].get<int>(), 10000);
    }

    const Outcome reset = codfisc({"places", "reset", "--json"});
    ASSERT_EQ(reset.exitCode, 0) << reset.err;
    EXPECT_EQ(nlohmann::json::parse(reset.out), nlohmann::json({{"removed", true}, {"as_of", shippedAsOf}}));
    const auto shipped = nlohmann::json::parse(codfisc({"places", "--json", "info"}).out);
    EXPECT_EQ(shipped["kind"], "shipped");
    EXPECT_EQ(shipped["as_of"], shippedAsOf);
    EXPECT_TRUE(shipped["kept_in"].is_null());
    EXPECT_EQ(nlohmann::json::parse(codfisc({"places", "--json", "reset"}).out)["removed"], false);
}

// A relative XDG_DATA_HOME is ignored, as the XDG rules say: the list goes to
// the home's .local/share, not under the working folder.
TEST_F(PlacesImport, ARelativeDataHomeIsIgnored)
{
    const std::string archive = archiveFile("newer.csv", newerArchive());
    const std::string command = "cd " + shellQuoted((home.path() / "work").string())
        + " && HOME=" + shellQuoted(home.path().string()) + " XDG_DATA_HOME=share " + shellQuoted(CODFISC_PATH)
        + " places import " + shellQuoted(archive) + " >/dev/null 2>&1 </dev/null";
    const int status = std::system(("sh -c " + shellQuoted(command)).c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(std::filesystem::exists(home.path() / ".local" / "share" / "calcod" / "comuni.tsv"));
    EXPECT_TRUE(std::filesystem::is_empty(home.path() / "work"));
}

} // namespace
