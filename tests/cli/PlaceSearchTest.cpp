#include "RunCodfisc.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using namespace codfisc_test;

struct PlaceRun
{
    const char *name;
    std::vector<std::string> args;
    int exitCode;
    std::string firstLine;             // of stdout; "" when it is empty
    std::vector<std::string> errHolds; // stderr holds each
    std::vector<std::string> errLacks; // and none of these
};

class PlaceNames : public testing::TestWithParam<PlaceRun>
{
};

TEST_P(PlaceNames, AsPeopleWriteThem)
{
    const PlaceRun &c = GetParam();
    const auto run = codfisc(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.out << run.err;
    const auto got = lines(run.out);
    EXPECT_EQ(got.empty() ? "" : got[0], c.firstLine) << run.out;
    for (const auto &held : c.errHolds)
        EXPECT_NE(run.err.find(held), std::string::npos) << held << " in " << run.err;
    for (const auto &lacked : c.errLacks)
        EXPECT_EQ(run.err.find(lacked), std::string::npos) << lacked << " in " << run.err;
}

std::vector<std::string> places(const char *name) { return {"places", name}; }

std::vector<std::string> encode(const char *place, const char *date)
{
    return {"encode", "--surname", "Rossi", "--name", "Mario", "--sex", "M", "--date", date, "--place", place};
}

INSTANTIATE_TEST_SUITE_P(Places, PlaceNames,
    testing::Values(PlaceRun{"places Bozen", places("Bozen"), 0,
                        "A952\tBOZEN → BOLZANO/BOZEN\tBOLZANO (TN) dal 16/10/1920 al 11/01/1927, BOLZANO (BZ) dal "
                        "12/01/1927\texact",
                        {}, {}},
        PlaceRun{"places Brixen", places("Brixen"), 0,
            "B160\tBRIXEN → BRESSANONE/BRIXEN\tBRESSANONE (TN) dal 16/10/1920 al 11/01/1927, BRESSANONE (BZ) dal "
            "12/01/1927\texact",
            {}, {}},
        PlaceRun{"places Reggio Emilia", places("Reggio Emilia"), 0,
            "H223\tREGGIO EMILIA → REGGIO NELL'EMILIA\tREGGIO NELL'EMILIA (RE) dal 20/10/1862\texact", {}, {}},
        PlaceRun{"places Reggio Calabria", places("reggio calabria"), 0,
            "H224\tREGGIO CALABRIA → REGGIO DI CALABRIA\tREGGIO DI CALABRIA (RC) dal 25/12/1865\texact", {}, {}},
        PlaceRun{"places Forlì", places("Forlì"), 0,
            "D704\tFORLÌ\tFORLÌ (FO) dal 17/03/1861 al 15/04/1992, FORLÌ (FC) dal 16/04/1992\texact", {}, {}},
        PlaceRun{"places Pesaro", places("PESARO"), 0,
            "G479\tPESARO\tPESARO (PS) dal 17/03/1861 al 03/09/1998, PESARO (PU) dal 04/09/1998\texact", {}, {}},
        PlaceRun{"places Sovizo, one typo", places("Sovizo"), 0,
            "I878\tSOVICO\tSOVICO (MI) dal 17/03/1861 al 29/06/2009, SOVICO (MB) dal 30/06/2009\ttypo", {}, {}},
        PlaceRun{"places MONZA (MB)", places("MONZA (MB)"), 0,
            "F704\tMONZA\tMONZA (MI) dal 14/01/1867 al 29/06/2009, MONZA (MB) dal 30/06/2009\texact", {}, {}},
        PlaceRun{"places nothing", places("Xyzzyq"), 1, "", {"codfisc: Nessun luogo si chiama «Xyzzyq».\n"},
            {"codice"}},
        PlaceRun{"places H501, a code", places("H501"), 0, "H501\tROMA\tROMA (RM) dal 11/09/1884\texact", {}, {}},
        PlaceRun{"places a952, a code in small letters", places("a952"), 0,
            "A952\tBOLZANO/BOZEN\tBOLZANO (TN) dal 16/10/1920 al 11/01/1927, BOLZANO (BZ) dal 12/01/1927\texact", {},
            {}},
        PlaceRun{"places C056, a code that ended", places("C056"), 0,
            "C056\tCASTEGNERO\tCASTEGNERO (VI) dal 19/11/1866 al 20/02/2026\texact", {}, {}},
        PlaceRun{"places M999, a code of nothing", places("M999"), 1, "",
            {"codfisc: Nessun luogo ha il codice «M999».\n"}, {"si chiama"}},
        PlaceRun{"places without a name", {"places"}, 2, "", {"vuole un NOME"}, {}},
        PlaceRun{"encode Bozen", encode("Bozen", "1990-06-15"), 0, "RSSMRA90H15A952L", {}, {}},
        PlaceRun{"encode Brixen", encode("Brixen", "1990-06-15"), 0, "RSSMRA90H15B160O", {}, {}},
        PlaceRun{"encode Reggio Emilia", encode("Reggio Emilia", "1980-01-01"), 0, "RSSMRA80A01H223V", {}, {}},
        PlaceRun{"encode Reggio Calabria", encode("Reggio Calabria", "1980-01-01"), 0, "RSSMRA80A01H224X", {}, {}},
        PlaceRun{"encode Forlì", encode("Forli", "1980-01-01"), 0, "RSSMRA80A01D704D", {}, {}},
        PlaceRun{"encode Pesaro", encode("Pesaro", "1980-01-01"), 0, "RSSMRA80A01G479R", {}, {}},
        PlaceRun{"encode Sovizo", encode("Sovizo", "1990-06-15"), 2, "",
            {"«Sovizo»", "Forse: ", "SOVIZZO (VI) I879", "SOVIZZO (VI) M436"}, {}},
        PlaceRun{"encode MONZA (MB) 1990, no note", encode("MONZA (MB)", "1990-06-15"), 0, "RSSMRA90H15F704L", {}, {}},
        // An exact name of another time beats the names that only start with it.
        PlaceRun{"encode San Felice 1990, the exact name of another time", encode("San Felice", "1990-06-15"), 0,
            "RSSMRA90H15H837A", {"nota: Il codice catastale H837 non era in uso il 15/06/1990"},
            {"più luoghi", "H836", "SAN FELICE CIRCEO"}},
        PlaceRun{
            "encode San Felice 1960, in use then", encode("San Felice", "1960-06-15"), 0, "RSSMRA60H15H837U", {}, {}},
        PlaceRun{
            "encode nonsense, five suggestions", encode("Xyzzyq", "1990-01-01"), 2, "", {"«Xyzzyq»", "Forse: "}, {}},
        // Territories the tax agency's codes carry, from two public lists each.
        PlaceRun{"check ISOLE COCOS Z212", {"check", "RSSMRA80A01Z212K"}, 0, "RSSMRA80A01Z212K\tvalid\t", {}, {}},
        PlaceRun{"check ISOLE VERGINI AMERICANE Z520", {"check", "RSSMRA80A01Z520P"}, 0, "RSSMRA80A01Z520P\tvalid\t",
            {}, {}},
        PlaceRun{"check ISOLA DI NATALE Z702", {"check", "RSSMRA80A01Z702V"}, 0, "RSSMRA80A01Z702V\tvalid\t", {}, {}},
        PlaceRun{"check MARIANNE SETTENTRIONALI Z710", {"check", "RSSMRA80A01Z710S"}, 0, "RSSMRA80A01Z710S\tvalid\t",
            {}, {}},
        PlaceRun{"check ISOLA NORFOLK Z715", {"check", "RSSMRA80A01Z715E"}, 0, "RSSMRA80A01Z715E\tvalid\t", {}, {}},
        PlaceRun{"check SAMOA AMERICANE Z725", {"check", "RSSMRA80A01Z725F"}, 0, "RSSMRA80A01Z725F\tvalid\t", {}, {}},
        PlaceRun{"check TOKELAU Z727", {"check", "RSSMRA80A01Z727J"}, 0, "RSSMRA80A01Z727J\tvalid\t", {}, {}},
        PlaceRun{"encode Isole Vergini Americane", encode("Isole Vergini Americane", "1960-01-01"), 0,
            "RSSMRA60A01Z520L", {}, {}},
        // Former and common names of states.
        PlaceRun{"places Gran Bretagna", places("Gran Bretagna"), 0,
            "Z114\tGRAN BRETAGNA → REGNO UNITO\tREGNO UNITO (EE)\texact", {}, {}},
        PlaceRun{"places Persia", places("Persia"), 0, "Z224\tPERSIA → IRAN\tIRAN (EE)\texact", {}, {}},
        PlaceRun{"places Zaire", places("Zaire"), 0,
            "Z312\tZAIRE → REPUBBLICA DEMOCRATICA DEL CONGO\tREPUBBLICA DEMOCRATICA DEL CONGO (EE)\texact", {}, {}},
        PlaceRun{"places Rhodesia", places("Rhodesia"), 0, "Z337\tRHODESIA → ZIMBABWE\tZIMBABWE (EE)\texact", {},
            {}},
        PlaceRun{"places Antille Olandesi", places("Antille Olandesi"), 0,
            "Z501\tANTILLE OLANDESI → ARUBA\tARUBA (EE)\texact", {}, {}},
        PlaceRun{"encode Ceylon", encode("Ceylon", "1960-01-01"), 0, "RSSMRA60A01Z209V", {}, {}},
        PlaceRun{"encode Birmania, one word", encode("Birmania", "1960-01-01"), 0, "RSSMRA60A01Z206P", {}, {}},
        PlaceRun{"encode Reunion without its accent", encode("Reunion", "1960-01-01"), 0, "RSSMRA60A01Z324N", {}, {}},
        // The places of the archive of 2026.
        // The name in use on the day wins over names of other times; the
        // typed accent decides between names that differ only by it.
        PlaceRun{"encode Valdagno 2020, not ALDINO", encode("Valdagno", "2020-01-01"), 0, "RSSMRA20A01L551P", {},
            {"più luoghi", "nota:"}},
        PlaceRun{"encode Sezze 2020, not SEZZADIO", encode("Sezze", "2020-01-01"), 0, "RSSMRA20A01I712R", {},
            {"più luoghi", "nota:"}},
        PlaceRun{"encode Andalo 2020, not ANDALO VALTELLINO", encode("Andalo", "2020-01-01"), 0, "RSSMRA20A01A274H",
            {}, {"più luoghi", "nota:"}},
        PlaceRun{"encode Badia 2020", encode("Badia", "2020-01-01"), 0, "RSSMRA20A01A537T", {},
            {"più luoghi", "nota:"}},
        PlaceRun{"encode Capranica 2020", encode("Capranica", "2020-01-01"), 0, "RSSMRA20A01B688D", {},
            {"più luoghi", "nota:"}},
        PlaceRun{"encode Verano 2020", encode("Verano", "2020-01-01"), 0, "RSSMRA20A01L745F", {},
            {"più luoghi", "nota:"}},
        PlaceRun{"encode PATERNÒ with its accent", encode("PATERNÒ", "2020-01-01"), 0, "RSSMRA20A01G371G", {},
            {"più luoghi", "nota:"}},
        PlaceRun{"encode Paterno without", encode("Paterno", "2020-01-01"), 0, "RSSMRA20A01M269E", {},
            {"più luoghi", "nota:"}},
        PlaceRun{"encode Valdagno 1950, two bore the name", encode("Valdagno", "1950-01-01"), 2, "",
            {"più luoghi si chiamavano «Valdagno»: VALDAGNO (VI) L551, VALDAGNO (BZ) A179"}, {}},
        // A day before a code's first record: that code, with a note.
        PlaceRun{"encode Torino 1888", encode("Torino", "1888-01-01"), 0, "RSSMRA88A01L219U",
            {"nota: Il codice catastale L219 non era in uso il 01/01/1888: TORINO (TO) dal 12/08/1889."},
            {"TORINO DI SANGRO"}},
        PlaceRun{"encode Pavia 1880", encode("Pavia", "1880-01-01"), 0, "RSSMRA80A01G388O",
            {"nota: Il codice catastale G388 non era in uso il 01/01/1880"}, {"PAVIA DI UDINE"}},
        PlaceRun{"encode Castegnero after the merger", encode("Castegnero", "2026-03-15"), 0, "RSSMRA26C15C056H",
            {"nota: Il codice catastale C056 non era in uso il 15/03/2026: CASTEGNERO (VI) dal 19/11/1866 al "
             "20/02/2026."},
            {}},
        PlaceRun{"check CASTEGNERO NANTO M439 after its first day", {"check", "RSSMRA26C15M439D"}, 0,
            "RSSMRA26C15M439D\tvalid\t", {}, {}},
        PlaceRun{"check M439 the day before it was made", {"check", "RSSMRA26B01M439K"}, 0,
            "RSSMRA26B01M439K\tnote\tIl codice catastale M439 non era in uso il 01/02/2026: CASTEGNERO NANTO (VI) dal "
            "21/02/2026.",
            {}, {}},
        PlaceRun{"encode Castegnero Nanto", encode("Castegnero Nanto", "2026-03-15"), 0, "RSSMRA26C15M439D", {},
            {"nota:"}},
        PlaceRun{"encode Jonadi, IONADI renamed", encode("Jonadi", "2026-03-15"), 0, "RSSMRA26C15E321X", {}, {"nota:"}},
        PlaceRun{"encode Ionadi before its rename", encode("Ionadi", "2020-01-01"), 0, "RSSMRA20A01E321Z", {},
            {"nota:"}},
        PlaceRun{"encode Tripi - Abakainon", encode("Tripi - Abakainon", "2026-05-20"), 0, "RSSMRA26E20L431A", {},
            {"nota:"}},
        PlaceRun{"encode Murisengo Monferrato", encode("Murisengo Monferrato", "2026-05-20"), 0, "RSSMRA26E20F814L", {},
            {"nota:"}},
        PlaceRun{"encode Vallecrosia al Mare", encode("Vallecrosia al Mare", "2026-05-20"), 0, "RSSMRA26E20L599F", {},
            {"nota:"}},
        PlaceRun{"encode Lirio after its end", encode("Lirio", "2026-05-20"), 0, "RSSMRA26E20E608P",
            {"E608 non era in uso il 20/05/2026: LIRIO (PV) dal 17/03/1861 al 31/01/2026"}, {}}),
    [](const testing::TestParamInfo<PlaceRun> &info) {
        std::string name;
        for (char c : std::string(info.param.name))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(PlaceNames, MonzaIn1990HasNoNote)
{
    const auto run = codfisc(encode("MONZA (MB)", "1990-06-15"));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err.find("nota:"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("luogo: F704 MONZA (MI)"), std::string::npos) << run.err;
}

TEST(PlaceNames, NonsenseGetsFiveSuggestions)
{
    const auto run = codfisc(encode("Xyzzyq", "1990-01-01"));
    ASSERT_EQ(run.exitCode, 2);
    const auto said = run.err.substr(run.err.find("Forse: "));
    EXPECT_EQ(std::count(said.begin(), said.end(), ','), 4) << said;
}

TEST(PlaceNames, JsonListsPeriods)
{
    const auto run = codfisc({"places", "--json", "Bozen"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto list = nlohmann::json::parse(run.out);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["code"], "A952");
    EXPECT_EQ(list[0]["shown"], "BOZEN → BOLZANO/BOZEN");
    EXPECT_EQ(list[0]["by"], "second-language-name");
    EXPECT_EQ(list[0]["periods"].back()["province"], "BZ");
}

TEST(PlaceNames, JsonOfACodeSaysSo)
{
    const auto run = codfisc({"places", "--json", "H501"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto list = nlohmann::json::parse(run.out);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["code"], "H501");
    EXPECT_EQ(list[0]["shown"], "ROMA");
    EXPECT_EQ(list[0]["by"], "code");
    EXPECT_EQ(list[0]["periods"].size(), 1u);
}

} // namespace
