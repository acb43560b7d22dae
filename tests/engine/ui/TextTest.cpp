// Colour spans, number formatting, upper-casing, line breaking and labels.
#include <climits>

#include "UiTestFixture.h"

namespace zivad::test {
namespace {

// This is the base colour handed to the parser, so a run carrying W is text that no tag has
// coloured.
const Color W = Color::White();
const Color RED = Color::RGBA8(255, 0, 0);
const Color BLUE = Color::RGBA8(0, 0, 255);
const Color YELLOW = Color::RGBA8(255, 255, 0);
const Color ORANGE = Color::RGBA8(255, 165, 0);

// The run list is compared as a whole: a run split in two, or two runs wrongly merged, fails even
// when the joined text is right.
struct RichCase {
    const char* text;
    std::vector<UiTextRun> runs;
};

// The first rows fix what is accepted: tag and colour names in either case, optional quotes, and
// six or eight hex digits, the last two being alpha (80 gives 128). Closing a nested span brings
// back the outer colour, an empty span leaves no run, and touching spans of one colour merge into
// one run, as in "ab". A tag left open colours the rest of the text. A malformed or unknown tag
// stays visible as plain text, and so does a closing tag that has nothing to close.
TEST(RichText, SpansAndBrokenTags) {
    const RichCase cases[] = {
        {"plain", {{"plain", W}}},
        {"", {}},
        {"a <color=red>b</color> c", {{"a ", W}, {"b", RED}, {" c", W}}},
        {"<color=yellow>GOLD</color>", {{"GOLD", YELLOW}}},
        {"<COLOR=Orange>x</Color>", {{"x", ORANGE}}},
        {"<color=\"blue\">q</color>", {{"q", BLUE}}},
        {"<color=#FF0000>hex</color>", {{"hex", RED}}},
        {"<color=#ff000080>half</color>", {{"half", Color::RGBA8(255, 0, 0, 128)}}},
        {"<color=red>a<color=blue>b</color>c</color>d", {{"a", RED}, {"b", BLUE}, {"c", RED}, {"d", W}}},
        {"<color=red>runs to the end", {{"runs to the end", RED}}},
        {"<color=red></color>x", {{"x", W}}},
        {"<color=red>a</color><color=red>b</color>", {{"ab", RED}}},
        // Broken or unknown: shown as written.
        {"<color=chartreuse>x</color>", {{"<color=chartreuse>x</color>", W}}},
        {"<color=#12345>x", {{"<color=#12345>x", W}}},
        {"<color=#GG0000>x", {{"<color=#GG0000>x", W}}},
        {"<color=red x", {{"<color=red x", W}}},
        {"<color=>x", {{"<color=>x", W}}},
        {"a</color>b", {{"a</color>b", W}}},
        {"<b>bold</b>", {{"<b>bold</b>", W}}},
        {"1 < 2 > 0", {{"1 < 2 > 0", W}}},
        {"<color=red>a<", {{"a<", RED}}},
        {"<color=red<color=blue>x</color>", {{"<color=red", W}, {"x", BLUE}}},
        {"<", {{"<", W}}},
        {"<color=", {{"<color=", W}}},
    };
    // The table shares one test, so the input is streamed to tell which row failed.
    for (const auto& c : cases) EXPECT_EQ(ParseRichText(c.text, W), c.runs) << c.text;
}

TEST(RichText, NamedColours) {
    struct Case {
        const char* name;
        uint8_t r, g, b;
    };
    // Green is the half-bright 0, 128, 0 and not full 255, and both spellings of grey must give
    // the same colour.
    const Case cases[] = {{"red", 255, 0, 0},      {"green", 0, 128, 0},     {"blue", 0, 0, 255},
                          {"yellow", 255, 255, 0}, {"white", 255, 255, 255}, {"black", 0, 0, 0},
                          {"orange", 255, 165, 0}, {"grey", 128, 128, 128},  {"gray", 128, 128, 128}};
    for (const auto& c : cases) {
        Color got;
        ASSERT_TRUE(ParseTextColor(c.name, got)) << c.name;
        EXPECT_EQ(got, Color::RGBA8(c.r, c.g, c.b)) << c.name;
    }
    // The variable starts with a colour that a failed parse would have no reason to produce, which
    // shows that a rejected name leaves the output argument alone.
    Color untouched = BLUE;
    EXPECT_FALSE(ParseTextColor("nope", untouched));
    EXPECT_EQ(untouched, BLUE);
}

// Groups of three are counted from the right and the sign is not a digit: -999 gets no separator,
// while -1000 gets one. INT64_MIN is the awkward end of the range, because its magnitude is one
// more than INT64_MAX and negating it in int64_t would overflow.
TEST(FormatThousands, Table) {
    struct Case {
        int64_t value;
        const char* expected;
    };
    const Case cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {12500, "12,500"},
        {100000, "100,000"},
        {1234567, "1,234,567"},
        {-1, "-1"},
        {-999, "-999"},
        {-1000, "-1,000"},
        {-1234567, "-1,234,567"},
        {INT64_MAX, "9,223,372,036,854,775,807"},
        {INT64_MIN, "-9,223,372,036,854,775,808"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatThousands(c.value), c.expected) << c.value;
    EXPECT_EQ(FormatThousands(1234567, '.'), "1.234.567");
}

// Case mapping works on code points and not bytes, so accented Latin, Vietnamese, Cyrillic, Greek
// and Polish letters change too. Both forms of the small sigma give the same capital. Bytes that
// do not form valid UTF-8 are copied through while valid neighbours are still upper-cased.
TEST(UpperCase, Utf8) {
    struct Case {
        const char* in;
        const char* out;
    };
    // The literal holding ff is cut in two because a hex escape takes in as many hex digits as
    // follow, and the letter a is one of them.
    const Case cases[] = {
        {"you've got rewards!", "YOU'VE GOT REWARDS!"},
        {"caf\u00e9 \u00fcber", "CAF\u00c9 \u00dcBER"},
        {"\u00ff", "\u0178"},
        {"ti\u1ebfng vi\u1ec7t", "TI\u1ebeNG VI\u1ec6T"},
        {"\u043f\u0440\u0438\u0432\u0435\u0442", "\u041f\u0420\u0418\u0412\u0415\u0422"},
        {"\u03c3\u03b1\u03c2", "\u03a3\u0391\u03a3"},
        {"\u0142\u00f3d\u017a", "\u0141\u00d3D\u0179"},
        {"\xff"
         "a",
         "\xff"
         "A"},                               // not UTF-8: left as it is
        {"a\xc3", "A\xc3"},                  // cut-off sequence
        {"\xe0\x80\x80x", "\xe0\x80\x80X"},  // overlong form
        {"x\u2605y", "X\u2605Y"},            // no case
    };
    for (const auto& c : cases) EXPECT_EQ(ToUpperUtf8(c.in), c.out) << c.in;
}

// Joined text of each line.
std::vector<std::string> Lines(const UiTextBlock& b) {
    std::vector<std::string> out;
    for (const auto& line : b.lines) {
        // The string starts empty for each line, so a line without pieces still gives an entry;
        // the blank middle line of "one\n\ntwo" depends on that. Joining the pieces hides where
        // colours change, so tests about colour must look at the pieces themselves.
        std::string s;
        for (const auto& p : line.pieces) s += p.text;
        out.push_back(s);
    }
    return out;
}

TEST(LineBreaking, WrapOverflowAndEllipsis) {
    RecordingPainter p;  // 20 px text: 10 px per character
    struct Case {
        const char* text;
        float maxWidth;
        UiHorizontalOverflow mode;
        std::vector<std::string> lines;
    };
    using M = UiHorizontalOverflow;
    // Divide a width by 10 to get the characters that fit: 60 holds six, so "hello world", with
    // eleven, breaks at the space. A word longer than a line starts on a fresh line and is cut to
    // fit, as in "go", "abcd", "efgh", "ij". With Ellipsis the three dots count towards the width:
    // at 80, "hello..." is exactly eight characters. Each line of the source text is shortened
    // separately, and the space before the dots is dropped. Empty text gives no lines at all,
    // unlike an empty line between two others.
    const Case cases[] = {
        {"hello world", 200, M::Wrap, {"hello world"}},
        {"hello world", 60, M::Wrap, {"hello", "world"}},
        {"hello world", 110, M::Wrap, {"hello world"}},  // exactly fits
        {"a b c d", 30, M::Wrap, {"a b", "c d"}},
        {"abcdefghij", 40, M::Wrap, {"abcd", "efgh", "ij"}},
        {"go abcdefghij", 40, M::Wrap, {"go", "abcd", "efgh", "ij"}},
        {"one\ntwo", 200, M::Wrap, {"one", "two"}},
        {"one\n\ntwo", 200, M::Wrap, {"one", "", "two"}},
        {"  indented", 200, M::Wrap, {"  indented"}},
        {"hello    world", 60, M::Wrap, {"hello", "world"}},  // spaces at the wrap go
        {"hello world", 0, M::Wrap, {"hello world"}},         // no width: no wrapping
        {"hello world", 60, M::Overflow, {"hello world"}},
        {"hello world", 80, M::Ellipsis, {"hello..."}},
        {"hello world", 200, M::Ellipsis, {"hello world"}},
        {"short\nmuch too long", 80, M::Ellipsis, {"short", "much..."}},
        {"\u00e9\u00e9\u00e9\u00e9\u00e9",
         30,
         M::Wrap,
         {"\u00e9\u00e9\u00e9", "\u00e9\u00e9"}},  // by code point
        {"", 100, M::Wrap, {}},
    };
    for (const auto& c : cases) {
        UiTextBlock b = LayoutText(p, "", 20, ParseRichText(c.text, W), c.maxWidth, c.mode);
        EXPECT_EQ(Lines(b), c.lines) << c.text << " @" << c.maxWidth;
        EXPECT_FLOAT_EQ(b.lineHeight, 20.f);
    }
}

// At 50 wide a line holds five characters. "xx ab" would fit exactly, so a breaker that treated
// the colour change as a break point would split the word; "xx abcd" needs 70, and the whole word
// has to move down.
TEST(LineBreaking, ColoursSurviveWrapsAndAWordSpanningColoursStaysWhole) {
    RecordingPainter p;
    UiTextBlock b = LayoutText(p, "", 20, ParseRichText("xx ab<color=red>cd</color> ok", W), 50,
                               UiHorizontalOverflow::Wrap);
    ASSERT_EQ(Lines(b), (std::vector<std::string>{"xx", "abcd", "ok"}));
    const auto& second = b.lines[1].pieces;
    // The joined text cannot show whether the colours were kept apart, so the piece count is
    // checked here, and it must hold before the second piece is indexed.
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0].text, "ab");
    EXPECT_EQ(second[0].color, W);
    EXPECT_EQ(second[1].text, "cd");
    EXPECT_EQ(second[1].color, RED);
    // A piece's x is measured from the start of its line: "ab" takes 20. The block is as wide as
    // its widest line, "abcd" at 40, and not the 50 that was allowed.
    EXPECT_FLOAT_EQ(second[1].x, 20.f);
    EXPECT_FLOAT_EQ(b.width, 40.f);
}

using Labels = UiTest;

TEST_F(Labels, AlignmentPlacesTheTextBlock) {
    Canvas* canvas = MakeCanvas();
    auto* label = Add<UiLabel>("label", T(canvas), {100, 100}, {200, 100});
    label->fontSize = 20;
    label->SetText("abcd");  // 40 x 20
    struct Case {
        UiAlign align;
        Vec2 at;
    };
    // The box spans 100 to 300 across and 100 to 200 down. Centring leaves half of the spare space
    // on each side: 100 + (200 - 40) / 2 = 180 and 100 + (100 - 20) / 2 = 140. The far edges give
    // 300 - 40 = 260 and 200 - 20 = 180.
    const Case cases[] = {
        {UiAlign::TopLeft, {100, 100}},    {UiAlign::Top, {180, 100}},    {UiAlign::TopRight, {260, 100}},
        {UiAlign::Left, {100, 140}},       {UiAlign::Center, {180, 140}}, {UiAlign::Right, {260, 140}},
        {UiAlign::BottomLeft, {100, 180}}, {UiAlign::Bottom, {180, 180}}, {UiAlign::BottomRight, {260, 180}}};
    for (const auto& c : cases) {
        label->alignment = c.align;
        Repaint();
        const PaintCommand* t = painter.FindText("abcd");
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(Near(t->rect, {c.at.x, c.at.y, 40, 20})) << static_cast<int>(c.align) << " " << t->rect;
    }
}

// The screen is twice the fixture's usual size in both directions, so a font size of 24 canvas
// units must be painted at 48 pixels.
TEST_F(Labels, UpperCasingLeavesTagsWorkingAndTextScalesWithTheCanvas) {
    ui->SetScreenSize({2560, 1440});
    Canvas* canvas = MakeCanvas();
    auto* label = Add<UiLabel>("label", T(canvas), {0, 0}, {600, 100});
    label->fontSize = 24;
    label->upperCase = true;
    label->SetText("you got <color=yellow>gold</color>!");
    Repaint();
    EXPECT_EQ(painter.Texts(), (std::vector<std::string>{"YOU GOT ", "GOLD", "!"}));
    const PaintCommand* gold = painter.FindText("GOLD");
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->color, YELLOW);
    EXPECT_FLOAT_EQ(gold->pixelSize, 48.f);
    EXPECT_EQ(label->ShownText(), "YOU GOT GOLD!");

    // With rich text off the tags are ordinary characters, so they are drawn and upper-cased too.
    // The flag is set without a new SetText, and the next repaint must still notice it.
    label->richText = false;
    Repaint();
    EXPECT_EQ(painter.Texts(), (std::vector<std::string>{"YOU GOT <COLOR=YELLOW>GOLD</COLOR>!"}));
}

TEST_F(Labels, LabelAlphaAndGroupAlphaFadeColouredSpans) {
    Canvas* canvas = MakeCanvas();
    canvas->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto* label = Add<UiLabel>("label", T(canvas), {0, 0}, {600, 100});
    // The alphas multiply: 1 from the tag's red, 0.5 from the label and 0.5 from the group give
    // 0.25. Red stays at 1, so fading must not darken the colour.
    label->color = Color(1, 1, 1, 0.5f);
    label->SetText("<color=red>x</color>");
    Repaint();
    const PaintCommand* x = painter.FindText("x");
    ASSERT_NE(x, nullptr);
    EXPECT_FLOAT_EQ(x->color.a, 0.25f);
    EXPECT_FLOAT_EQ(x->color.r, 1.f);
}

TEST_F(Labels, VerticalTruncateKeepsOnlyWholeLines) {
    Canvas* canvas = MakeCanvas();
    auto* label = Add<UiLabel>("label", T(canvas), {0, 0}, {200, 50});
    label->fontSize = 20;
    label->SetText("one\ntwo\nthree");
    Repaint();
    EXPECT_EQ(painter.Texts().size(), 3u);  // overflow: all drawn
    // The box is 50 high and lines are 20, so two fit and a third would end at 60. Bottom
    // alignment then starts the kept block at 50 - 40 = 10, which puts "two" at 30; counting the
    // dropped line as well would put it at 10.
    label->verticalOverflow = UiVerticalOverflow::Truncate;
    label->alignment = UiAlign::Bottom;
    Repaint();
    EXPECT_EQ(painter.Texts(), (std::vector<std::string>{"one", "two"}));
    // The two kept lines are aligned as a block.
    EXPECT_FLOAT_EQ(painter.FindText("two")->rect.y, 30.f);
}

TEST_F(Labels, WrapsToItsWidthAndMeasuresOnlyWhenSomethingChanged) {
    Canvas* canvas = MakeCanvas();
    auto* label = Add<UiLabel>("label", T(canvas), {0, 0}, {60, 100});
    label->fontSize = 20;
    label->SetText("hello world");
    Repaint();
    EXPECT_EQ(painter.Texts(), (std::vector<std::string>{"hello", "world"}));
    // The count is taken after a first repaint, so further repaints with nothing changed must add
    // no measuring.
    const int measured = painter.measureCount();
    Repaint();
    Repaint();
    EXPECT_EQ(painter.measureCount(), measured);
    label->SetNumber(1234567);
    Repaint();
    EXPECT_GT(painter.measureCount(), measured);
    EXPECT_EQ(painter.Texts(),
              (std::vector<std::string>{"1,234,", "567"}));  // no spaces: broken by characters
    // Only the rect is altered here, with no call on the label, yet the cached line breaks must be
    // thrown away: nine characters need 90 and now have 200.
    GetRectTransform(*label->gameObject()).sizeDelta = {200, 100};
    Repaint();
    EXPECT_EQ(painter.Texts(), (std::vector<std::string>{"1,234,567"}));
}

TEST_F(Labels, PreferredSizeInCanvasUnits) {
    ui->SetScreenSize({2560, 1440});
    Canvas* canvas = MakeCanvas();
    auto* label = Add<UiLabel>("label", T(canvas), {0, 0}, {600, 100});
    label->fontSize = 20;
    label->SetText("abcd\nab");
    // Only layout runs, so the preferred size must not depend on painting. The doubled screen must
    // not show either: four characters by two lines is 40 by 40 in canvas units, although it
    // covers 80 by 80 pixels.
    ui->Layout();
    EXPECT_EQ(label->PreferredSize(), Vec2(40, 40));
    EXPECT_EQ(label->PreferredSize(20), Vec2(20, 60));  // wrapped to 20 units: ab / cd / ab
}

}  // namespace
}  // namespace zivad::test
