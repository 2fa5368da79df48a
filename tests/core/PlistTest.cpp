// Reading and writing XML property lists: every kind of value, key order, and errors that name
// the file and the line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/FileUtils.h"
#include "engine/core/Plist.h"

using engine::Array;
using engine::Dict;
using engine::Value;

namespace {

// The XML declaration follows the opening parenthesis directly, because it must be the very first
// thing in a document. The keys are not in alphabetical order, so a reader that sorted them would
// fail the check on keys().
const char* const kEveryKind = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//X//DTD PLIST 1.0//EN" "PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
	<key>zeta</key>
	<string>猫 &amp; &lt;dog&gt; &#x41;</string>
	<key>alpha</key>
	<integer>-42</integer>
	<key>big</key>
	<integer> 9000000000 </integer>
	<key>ratio</key>
	<real>0.25</real>
	<key>on</key>
	<true/>
	<key>off</key>
	<false/>
	<!-- a comment between entries -->
	<key>when</key>
	<date> 2014-03-01T10:00:00Z </date>
	<key>blob</key>
	<data>
	AAEC
	AwQ=
	</data>
	<key>empty</key>
	<string/>
	<key>blank</key>
	<string>  </string>
	<key>cdata</key>
	<string>a<![CDATA[<b>]]>c</string>
	<key>list</key>
	<array>
		<string>8</string>
		<dict/>
		<array><integer>1</integer></array>
	</array>
</dict>
</plist>
)";

TEST(PlistTest, ReadsEveryKindInFileOrder) {
    engine::PlistResult r = engine::readPlistString(kEveryKind, "kinds.plist");
    // Stops here on failure, since the checks below need a root that really is a dict.
    ASSERT_TRUE(r.ok()) << r.error;
    const Dict* d = r.root.asDict();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->keys(), (std::vector<std::string>{"zeta", "alpha", "big", "ratio", "on", "off", "when",
                                                   "blob", "empty", "blank", "cdata", "list"}));
    // Covers named entities and a numeric reference in one string: &#x41; is A.
    EXPECT_EQ(d->get("zeta"), Value("猫 & <dog> A"));
    EXPECT_EQ(d->get("alpha"), Value(-42));
    // 9000000000 does not fit in 32 bits. The spaces around it in the file must not matter.
    EXPECT_EQ(d->get("big"), Value(int64_t{9000000000}));
    EXPECT_EQ(d->get("ratio"), Value(0.25));
    EXPECT_EQ(d->get("on"), Value(true));
    EXPECT_EQ(d->get("off"), Value(false));
    // A date comes back as its text with the outer spaces removed, not as a date type.
    EXPECT_EQ(d->get("when"), Value("2014-03-01T10:00:00Z"));
    // Data stays base64 text; only the line breaks and indentation inside it are dropped.
    EXPECT_EQ(d->get("blob"), Value("AAECAwQ="));
    EXPECT_EQ(d->get("empty"), Value(""));
    // Unlike numbers and dates, strings keep their white space, even when they hold nothing else.
    EXPECT_EQ(d->get("blank"), Value("  "));
    EXPECT_EQ(d->get("cdata"), Value("a<b>c"));
    const Array* list = d->arrayFor("list");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), 3u);
    // A string that looks like a number must stay a string.
    EXPECT_EQ(list->at(0), Value("8"));
    EXPECT_TRUE(list->at(1).isDict());
    EXPECT_EQ(list->at(2).asArray()->at(0), Value(1));
}

// Each text must give an error, no partial tree and a message with the right line. Lines count
// from 1, and the line is that of the element at fault: a key left without a value at the end of
// its dict is reported at the key, and loose text at the opening tag of its array.
TEST(PlistTest, BadInputNamesTheFileAndTheLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The expected texts are matched as parts of the message. The last two cases give only file
    // and line, leaving the wording after them open.
    const Case cases[] = {
        {"<plist>\n<dict>\n<key>a</key>\n<integer>x</integer>\n</dict>\n</plist>",
         "bad.plist: line 4: <integer> holds 'x', not a number"},
        {"<plist>\n<array>\n<integer>12abc</integer></array></plist>",
         "bad.plist: line 3: <integer> holds '12abc', not a number"},
        {"<plist>\n<integer></integer></plist>", "bad.plist: line 2: <integer> holds '', not a number"},
        {"<plist>\n<integer>99999999999999999999</integer></plist>",
         "line 2: <integer> holds '99999999999999999999', out of range"},
        {"<plist>\n\n<real>1.2.3</real></plist>", "bad.plist: line 3: <real> holds '1.2.3', not a number"},
        {"<plist>\n<real>1e999</real></plist>", "line 2: <real> holds '1e999', out of range"},
        {"<plist>\n<dict>\n<key>a</key>\n<string>1</string>\n<string>2</string>\n</dict></plist>",
         "bad.plist: line 5: <string> in <dict> without a <key>"},
        {"<plist>\n<dict>\n<key>a</key>\n</dict></plist>", "bad.plist: line 3: key 'a' has no value"},
        {"<plist>\n<dict>\n<key>a</key>\n<key>b</key><string/></dict></plist>",
         "bad.plist: line 4: key 'a' has no value"},
        {"<plist>\n<dict>\n<key>a</key>\n<number>1</number>\n</dict></plist>",
         "bad.plist: line 4: unknown element <number>"},
        {"<plist>\n<array>\nloose\n</array></plist>", "bad.plist: line 2: unexpected text in <array>"},
        {"<plist>\n<string>a<b/></string></plist>", "bad.plist: line 2: <b> inside <string>"},
        {"<plist>\n<true>yes</true></plist>", "bad.plist: line 2: <true/> holds content"},
        {"<plist>\n</plist>", "bad.plist: line 1: <plist> holds no value"},
        {"<plist><dict/>\n<dict/></plist>", "bad.plist: line 2: <plist> holds more than one value"},
        {"<plist>\n<dict>\n<key>a</key>\n<string>open\n</dict>\n</plist>", "bad.plist: line 5: "},
        {"", "bad.plist: line 1: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::PlistResult r = engine::readPlistString(c.text, "bad.plist");
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(r.root.isNull());
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    }
}

TEST(PlistTest, DeepNestingIsAnErrorNotACrash) {
    std::string text = "<plist>";
    for (int i = 0; i < 20000; ++i) text += "<array>";
    for (int i = 0; i < 20000; ++i) text += "</array>";
    text += "</plist>";
    engine::PlistResult r = engine::readPlistString(text, "deep.plist");
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find("deep.plist: line 1: nesting deeper than"), std::string::npos) << r.error;
}

// Gives each test its own temporary folder as the only search path, so that plain file names
// resolve there and nowhere else.
class PlistFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to
        // a literal.
        char tmpl[] = "/tmp/plist-test-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        _dir = tmpl;
        // The search paths are shared by the whole process. They must be saved before they are
        // replaced, so that TearDown can put them back for later tests.
        _savedPaths = engine::FileUtils::searchPaths();
        engine::FileUtils::setSearchPaths({_dir});
    }
    void TearDown() override {
        engine::FileUtils::setSearchPaths(_savedPaths);
        std::filesystem::remove_all(_dir);
    }
    void write(const std::string& name, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the content is on
        // disk before a test reads it.
        std::ofstream(_dir + "/" + name, std::ios::binary) << text;
    }
    std::string _dir;
    std::vector<std::string> _savedPaths;
};

TEST_F(PlistFileTest, ReadsThroughTheSearchPathAndNamesFilesInErrors) {
    write("items.plist",
          "<plist><dict><key>1001</key><dict><key>ID</key><string>1001</string>"
          "</dict></dict></plist>");
    write("broken.plist", "<plist>\n<dict>\n<key>a</key>\n<real>x</real></dict></plist>");

    engine::PlistResult items = engine::readPlistFile("items.plist");
    ASSERT_TRUE(items.ok()) << items.error;
    EXPECT_EQ(items.root.asDict()->dictFor("1001")->stringFor("ID"), "1001");

    // A full path must lead to the same content as the name found through the search path.
    EXPECT_EQ(engine::readPlistFile(_dir + "/items.plist").root, items.root);
    EXPECT_EQ(engine::readPlistFile("broken.plist").error,
              "broken.plist: line 4: <real> holds 'x', not a number");
    engine::PlistResult missing = engine::readPlistFile("missing.plist");
    EXPECT_EQ(missing.error, "missing.plist: file not found");
    EXPECT_TRUE(missing.root.isNull());
    // A folder with a matching name must count as not found, rather than be opened as a file.
    std::filesystem::create_directory(_dir + "/folder.plist");
    EXPECT_EQ(engine::readPlistFile("folder.plist").error, "folder.plist: file not found");
}

TEST(PlistWriteTest, WrittenPlistsReadBackTheSame) {
    // z is set before a, so a writer or reader that sorted keys would be noticed.
    auto inner = Dict::create();
    inner->set("z", Value("last"));
    inner->set("a", Value(""));
    auto list = Array::create();
    // These values lose something if handled carelessly: 0.1 has no exact binary form and needs
    // enough digits written, and INT64_MIN has no positive counterpart in 64 bits.
    list->push(Value(0.1));
    list->push(Value(-1e300));
    list->push(Value(INT64_MIN));
    list->push(Value(Array::create()));
    list->push(Value(Dict::create()));
    auto root = Dict::create();
    root->set("text", Value("a & b < c > d \"q\" 'p' 猫"));
    // An XML parser turns a raw carriage return into a newline, and XML 1.0 does not allow the
    // bell character at all, so neither survives if written as it is. The literal is split after
    // \x07 because the d and e of "del" would otherwise be read as further hex digits.
    root->set("controls", Value("tab\tcr\rnl\nbell\x07"
                                "del\x7f"));
    root->set("spaces", Value("  padded  "));
    // Keys need the same escaping as values.
    root->set("<key & odd>", Value(7));
    root->set("yes", Value(true));
    root->set("no", Value(false));
    root->set("inner", Value(inner));
    root->set("list", Value(list));

    std::string text = engine::writePlistString(Value(root));
    // Searching backwards from position 0 can only match at the very start, so this tests how the
    // text begins.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", 0), 0u);
    EXPECT_NE(text.find("<plist version=\"1.0\">"), std::string::npos);
    engine::PlistResult back = engine::readPlistString(text, "written.plist");
    ASSERT_TRUE(back.ok()) << back.error << "\n" << text;
    EXPECT_EQ(back.root, Value(root)) << text;
    // The key lists are compared separately because they show the order as well as the content.
    EXPECT_EQ(back.root.asDict()->keys(), root->keys());
    EXPECT_EQ(back.root.asDict()->dictFor("inner")->keys(), inner->keys());
}

TEST(PlistWriteTest, RealsThatAreNotFiniteSurviveAndNullBecomesEmptyText) {
    auto list = Array::create();
    list->push(Value(INFINITY));
    list->push(Value(-INFINITY));
    list->push(Value(NAN));
    // A plist has no null, so this entry is written as an empty string and reads back as one, no
    // longer as null.
    list->push(Value());
    engine::PlistResult back = engine::readPlistString(engine::writePlistString(Value(list)), "reals.plist");
    ASSERT_TRUE(back.ok()) << back.error;
    const Array* a = back.root.asArray();
    ASSERT_EQ(a->size(), 4u);
    EXPECT_EQ(a->at(0), Value(INFINITY));
    EXPECT_EQ(a->at(1), Value(-INFINITY));
    // NaN is not equal to itself, so EXPECT_EQ cannot be used here.
    EXPECT_TRUE(std::isnan(a->at(2).asDouble()));
    EXPECT_EQ(a->at(3), Value(""));
}

}  // namespace
