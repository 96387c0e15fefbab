/*
 * Turns the config's XML text into the registry of game templates held by a ConfigParser, and
 * answers look-ups in it. The constructor parses the text with pugixml, flattens the tree into an
 * Outline table and hands that to a Reader. The Reader's steps run in a fixed order, since later
 * sections look up objects made by earlier ones, and a broken rule ends the reading with a
 * ConfigError. The shared instance is built on first request, from the document and profile set by
 * then. Raw templates are paired with effective copies, which receive the upgrades, the profile
 * and the boosts.
 */
#include "td/parser/ConfigParser.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <pugixml.hpp>

#include "td/parser/ConfigNumber.h"
#include "td/parser/EmbeddedConfig.h"
#include "td/parser/SurvivalTemplate.h"
#include "td/parser/ValueReader.h"

namespace td::parser {
namespace {

using Text = ValueReader::Text;
using UintList = std::vector<uint32_t>;

// The first eight bytes of a name, as one number: the names of the config differ there, so
// that most comparisons of two names take one instruction.
constexpr uint64_t headOf(const char* name, size_t length) {
    // Byte i lands in bits 8*i and up, so "id" gives 0x69 + 0x6400 = 0x6469. Outline::element
    // packs element names in the same way; if the two differed, no element would match a Name.
    uint64_t head = 0;
    // A name shorter than eight bytes leaves the upper bytes zero. Longer names that agree in
    // their first eight bytes get equal heads, so a comparison must also look at the length and
    // the remaining bytes.
    for (size_t i = 0; i < length && i < 8; ++i)
        head |= uint64_t(static_cast<unsigned char>(name[i])) << (8 * i);
    return head;
}

// A name the reader asks for, with its head and length worked out when the program is built.
struct Name {
    // Points at the literal itself, which lives as long as the program, so a copied Name stays
    // valid.
    const char* text;
    size_t length = 0;
    uint64_t head = 0;

    // Not explicit, so that a plain literal, as in {"chance", "damage"}, becomes a Name by itself.
    // Being consteval, it takes constants only: a name put together at run time does not compile.
    consteval Name(const char* name) : text(name) {
        while (name[length] != 0) ++length;
        head = headOf(name, length);
    }
    // Lets a Name stand where plain text is wanted, as in attr(r, ID) or in the pieces of an error
    // message.
    constexpr operator const char*() const { return text; }
};

// Element and attribute names of the document.
constexpr Name ATTACKS{"attacks"};
constexpr Name SPELLS{"spells"};
constexpr Name TOWERS{"towers"};
// Names both a section under the document element and a block inside each map record.
constexpr Name BASE{"base"};
constexpr Name FACTORY{"factory"};
constexpr Name BOXES{"boxes"};
constexpr Name UPGRADES{"upgrades"};
constexpr Name MOBS{"mobs"};
constexpr Name GROUPS{"groups"};
constexpr Name MAPS{"maps"};
constexpr Name STORIES{"stories"};
constexpr Name LOCS{"locs"};
constexpr Name SHOP{"shop"};
constexpr Name BOOSTS{"boosts"};
constexpr Name ACHIEVES{"achieves"};
// Mostly the id attribute of a record, but readMobs and readAchieves also ask for a child element
// of this name. attr reads the attribute, prop reads the child element.
constexpr Name ID{"id"};
// The attribute that holds a property's text. Some blocks also have a child element of this name,
// and then prop(block, VALUE) reads that child's own `value` attribute, not the attribute of the
// block.
constexpr Name VALUE{"value"};

// The menus show the boosts at positions 0, 1 and 2.
constexpr size_t MENU_BOOSTS = 3;

// State behind the static functions of ConfigParser. The document and the profile are inputs that
// getInstance reads at the moment it builds the instance; changing them later leaves a built
// instance as it is.
struct Singleton {
    std::unique_ptr<ConfigParser> instance;
    // None selects the embedded document. A string that is set, even an empty one, is used in its
    // place.
    std::optional<std::string> document;
    std::shared_ptr<IProfileAccess> profile;
};

// A function-local static is made on the first call, so the state is ready even when it is asked
// for while other globals are still being constructed.
Singleton& singleton() {
    static Singleton s;
    return s;
}

// The elements of the document being read, gathered in one walk of the parsed tree in document
// order (the order the XML library laid them out in, so the walk reads its memory front to back).
// Each element keeps its name's head and its first attribute, and links to its next sibling and
// to the next sibling of another name, so that a record, which is asked for many properties
// (most of them absent), is answered from this table instead of through the library's calls.
class Outline {
public:
    static constexpr uint32_t NONE = UINT32_MAX;

    // The name and attribute pointers lead into the memory of the parsed document, so the table
    // must not outlive the pugi document it was made from.
    struct Element {
        uint64_t head = 0;
        uint32_t length = 0;
        uint32_t count = 0;    // element children; the first stands right after the element
        uint32_t next = NONE;  // the next element sibling
        // For the first of a run of same-named siblings (the waves of a mode): the next sibling
        // of another name, so that a search passes over the run in one step.
        uint32_t nextName = NONE;
        const char* name = "";
        const char* attrName = nullptr;  // the first attribute, none without attributes
        const char* attrValue = nullptr;
        bool valueFirst = false;  // the first attribute is `value`, as in every property element
        // Kept for what the table does not hold: stepping to the next sibling during the walk, and
        // attributes other than the first.
        pugi::xml_node node;

        // Equal heads and lengths settle names of up to eight bytes. For "mineObjects" the head
        // covers "mineObje" and the length is 11, so the last three bytes, "cts", are compared as
        // well.
        bool is(const Name& other) const {
            return head == other.head && length == other.length &&
                   (length <= 8 || std::memcmp(name + 8, other.text + 8, length - 8) == 0);
        }
        // Both names end in a zero byte here, so strcmp can compare what follows the first eight
        // bytes.
        bool sameName(const Element& other) const {
            return head == other.head && length == other.length &&
                   (length <= 8 || std::strcmp(name + 8, other.name + 8) == 0);
        }
    };

    // Room is made for an element per this many bytes of the document, about the config's mean.
    static constexpr size_t BYTES_PER_ELEMENT = 32;

    // Walks the tree depth first with a stack of its own instead of recursion, so the nesting
    // depth of the document does not use up the call stack. An element is stored before its
    // children are visited, which gives the document order that firstChild relies on.
    Outline(pugi::xml_node root, size_t documentBytes) {
        // An estimate, not a limit: 6400 bytes reserve 200 + 1 places, and a denser document makes
        // the vector grow. Links between elements are indexes, so growth breaks none of them.
        elements_.reserve(documentBytes / BYTES_PER_ELEMENT + 1);
        elements_.push_back(element(root));
        // The elements whose children are being gathered, the innermost last, each with its
        // last child so far and the first of that child's run of same-named siblings.
        struct Open {
            uint32_t index;
            uint32_t last = NONE;
            uint32_t runStart = NONE;
        };
        std::vector<Open> open{{0}};
        pugi::xml_node n = root.first_child();
        while (true) {
            if (!n) {
                // The element's children are all in: go on with its next sibling.
                const uint32_t done = open.back().index;
                // Popping the document element itself empties the stack and ends the walk, so the
                // siblings of that element are never visited.
                open.pop_back();
                if (open.empty()) break;
                // The index was saved before the pop because the stack entry is gone by now. A
                // null sibling brings the loop back to the branch above, which then closes the
                // next outer element.
                n = elements_[done].node.next_sibling();
                continue;
            }
            // Text, comments and other node types get no place in the table and do not break a run
            // of same-named elements.
            if (n.type() != pugi::node_element) {
                n = n.next_sibling();
                continue;
            }
            const auto index = static_cast<uint32_t>(elements_.size());
            elements_.push_back(element(n));
            // This reference holds until open.push_back below, which may move the stack's memory.
            // Every change to the parent's entry therefore has to come before that push.
            Open& parent = open.back();
            ++elements_[parent.index].count;
            if (parent.last != NONE) {
                elements_[parent.last].next = index;
                if (!elements_[parent.last].sameName(elements_[index])) {
                    // Closes a run. For the children wave, wave, wave, gold the first wave gets
                    // nextName = gold, while the other two keep NONE. So nextName may be followed
                    // only from the first element of a run, and what it leads to is again the
                    // first of a run.
                    elements_[parent.runStart].nextName = index;
                    parent.runStart = index;
                }
            } else {
                parent.runStart = index;
            }
            parent.last = index;
            // The new element becomes the innermost open one before its children are looked at.
            // One without children is closed again on the next pass of the loop.
            open.push_back({index});
            n = n.first_child();
        }
    }

    const Element& root() const { return elements_[0]; }
    const Element& at(uint32_t index) const { return elements_[index]; }
    // The first element child, NONE without children.
    uint32_t firstChild(const Element& e) const {
        // The index is worked out from the address, so `e` must be the element inside this table
        // and not a copy of it.
        return e.count == 0 ? NONE : static_cast<uint32_t>(&e - elements_.data()) + 1;
    }

private:
    // Fills in what can be told from the node alone; the count and the sibling links are added by
    // the walk.
    static Element element(pugi::xml_node c) {
        Element e;
        e.node = c;
        e.name = c.name();
        // Counts and packs at once, and stops at the end of the name or after eight bytes.
        for (; e.length < 8 && e.name[e.length] != 0; ++e.length)
            e.head |= uint64_t(static_cast<unsigned char>(e.name[e.length])) << (8 * e.length);
        // Eight bytes read means that the name may go on. For a name of exactly eight bytes strlen
        // finds the closing zero at once and adds 0.
        if (e.length == 8) e.length += static_cast<uint32_t>(std::strlen(e.name + 8));
        if (pugi::xml_attribute a = c.first_attribute()) {
            e.attrName = a.name();
            e.attrValue = a.value();
            const char* n = e.attrName;  // compared in place: a library call costs more than this
            // The comparison stops at the first byte that differs, so a name shorter than "value"
            // is not read past its closing zero.
            e.valueFirst =
                n[0] == 'v' && n[1] == 'a' && n[2] == 'l' && n[3] == 'u' && n[4] == 'e' && n[5] == 0;
        }
        return e;
    }

    // Index 0 is the document element. The constructor fills the vector and nothing changes it
    // afterwards, so a Node can hold a pointer to one of its elements.
    std::vector<Element> elements_;
};

// An element of the outline being read, or none; what is asked of none is absent.
class Node {
public:
    // The "none" node. Looking up a missing child gives this, so look-ups can be chained and the
    // result tested at the end.
    Node() = default;
    // Keeps the addresses of both, so a Node must not be used after its Outline is gone.
    Node(const Outline& outline, const Outline::Element& e) : outline_(&outline), e_(&e) {}

    explicit operator bool() const { return e_ != nullptr; }

    // The element children, or those of one name, in document order.
    class Children {
    public:
        class iterator {
        public:
            // The first child may have another name than the one asked for, so the iterator moves
            // to a match before it is first compared or read.
            iterator(const Children& range, uint32_t at) : range_(&range), at_(at) { settle(); }
            Node operator*() const { return Node(*range_->outline_, range_->outline_->at(at_)); }
            iterator& operator++() {
                // Steps by `next` and not by `nextName`, because the iterator may stand in the
                // middle of a run, where nextName is not set.
                at_ = range_->outline_->at(at_).next;
                settle();
                return *this;
            }
            bool operator!=(const iterator& other) const { return at_ != other.at_; }

        private:
            // Moves on to the nearest element with the wanted name, starting with the current one,
            // or to NONE. An iterator that is already at NONE stays there, which is how end() is
            // made.
            void settle() {
                if (range_->any_) return;
                while (at_ != Outline::NONE && !range_->outline_->at(at_).is(range_->name_))
                    at_ = range_->outline_->at(at_).next;
            }
            const Children* range_;
            uint32_t at_;
        };

        iterator begin() const { return {*this, first_}; }
        iterator end() const { return {*this, Outline::NONE}; }

    private:
        friend class Node;
        Children(const Outline* o, uint32_t first, const Name& name, bool any)
            : outline_(o), first_(first), name_(name), any_(any) {}
        // Null for the children of a none node. begin() then equals end(), so the pointer is not
        // followed.
        const Outline* outline_;
        uint32_t first_;
        Name name_;  // a copy: the loop's range outlives the name it was asked with
        bool any_;
    };

    // The name only fills the parameter here: with `any` set it is not compared.
    Children children() const { return range(VALUE, true); }
    Children children(const Name& name) const { return range(name, false); }

    // The first element child of this name, or none.
    Node child(const Name& name) const {
        if (!e_) return {};
        // Starts at the first child, which opens the first run, and goes from run to run. If the
        // first element of a run has another name, so has the whole run, and it can be passed
        // over.
        for (uint32_t i = outline_->firstChild(*e_); i != Outline::NONE;) {
            const Outline::Element& c = outline_->at(i);
            // When a name occurs more than once, the first element in document order wins.
            if (c.is(name)) return Node(*outline_, c);
            i = c.nextName;
        }
        return {};
    }

    // The text of an attribute, none without it.
    Text attribute(const char* name) const {
        if (!e_ || !e_->attrName) return std::nullopt;
        // The first attribute is answered from the table; one that stands later in the element is
        // looked up through the library.
        if (std::strcmp(e_->attrName, name) == 0) return std::string_view(e_->attrValue);
        return ValueReader::attribute(e_->node, name);
    }

    // The value of a property: its first child element of this name, and that child's `value`
    // attribute (empty text without one); none without such a child.
    Text property(const Name& name) const {
        // Keeps two cases apart for the callers: none when the element is missing, empty text when
        // the element is there without a `value` attribute.
        Node c = child(name);
        if (!c) return std::nullopt;
        // The usual form of a property, answered without comparing the attribute's name again.
        if (c.e_->valueFirst) return std::string_view(c.e_->attrValue);
        return c.attribute(VALUE).value_or(std::string_view());
    }

private:
    Children range(const Name& name, bool any) const {
        return Children(outline_, e_ ? outline_->firstChild(*e_) : Outline::NONE, name, any);
    }

    const Outline* outline_ = nullptr;
    const Outline::Element* e_ = nullptr;
};

Node childOf(Node e, const Name& name) {
    return e.child(name);
}

Text prop(Node e, const Name& name) {
    return e.property(name);
}
Text attr(Node e, const char* name) {
    return e.attribute(name);
}
bool absent(const Text& t) {
    return ValueReader::isAbsent(t);
}
// Tests the child element, not an attribute. The effect blocks use it to find out whether they are
// complete before any value is converted.
bool has(Node e, const Name& name) {
    return !absent(prop(e, name));
}
uint32_t uintOf(Node e, const Name& name) {
    return ValueReader::toUint(prop(e, name));
}
double realOf(Node e, const Name& name) {
    return ValueReader::toReal(prop(e, name));
}
bool boolOf(Node e, const Name& name) {
    return ValueReader::toBool(prop(e, name));
}
std::optional<UintList> uintsOf(Node e, const Name& name) {
    return ValueReader::toUintList(prop(e, name));
}
std::optional<RealList> realsOf(Node e, const Name& name) {
    return ValueReader::toRealList(prop(e, name));
}

// A value read only when present.
std::optional<double> optReal(Node e, const Name& name) {
    // The presence is tested on the text before it is converted. The callers use this to leave a
    // template's own default in place when the property is not given.
    Text t = prop(e, name);
    if (absent(t)) return std::nullopt;
    return ValueReader::toReal(t);
}
std::optional<uint32_t> optUint(Node e, const Name& name) {
    Text t = prop(e, name);
    if (absent(t)) return std::nullopt;
    return ValueReader::toUint(t);
}
std::optional<bool> optBool(Node e, const Name& name) {
    Text t = prop(e, name);
    if (absent(t)) return std::nullopt;
    return ValueReader::toBool(t);
}

UintList toUints(const RealList& reals) {
    UintList list;
    list.reserve(reals.size());
    // Follows the rule of ConfigNumber: 2.9 becomes 2, -1 wraps to 4294967295 and NaN becomes 0.
    for (double r : reals) list.push_back(ConfigNumber::toUint(r));
    return list;
}

// The id as written in the document, for messages, so that a text which is no number can still be
// recognised there. It is empty when the attribute is absent.
std::string idText(Node e) {
    return std::string(attr(e, ID).value_or(""));
}

// Every record of every occurrence of a list section, in document order.
std::vector<Node> records(Node root, const Name& section) {
    // Unlike childOf, which stops at the first section of a name, this joins sections that occur
    // more than once. The names of the records themselves are not looked at.
    std::vector<Node> list;
    for (Node s : root.children(section)) {
        for (Node r : s.children()) list.push_back(r);
    }
    return list;
}

// Names a record in a message; the text is only put together when a message is made.
struct Where {
    const char* kind;
    std::string id;
    // Not owned: the outer record must stay alive while this one is used. The callers keep both on
    // the stack, the outer one further up.
    const Where* parent = nullptr;

    std::string text() const {
        // Puts the outermost record first. A wave in a mode in a level in a location gives, for
        // example, "location 3, level 2, mode 1, wave 0".
        std::string t = parent ? parent->text() + ", " : std::string();
        t += kind;
        if (!id.empty()) t += " " + id;
        return t;
    }
};

// Whether a list holds a record with this id (without taking a share of it).
template <typename List>
bool holdsId(const List& list, uint32_t id) {
    return std::any_of(list.begin(), list.end(), [id](const auto& item) { return item->getId() == id; });
}

// The first record of a list with this id, or none.
template <typename List>
typename List::value_type firstWithId(const List& list, uint32_t id) {
    for (const auto& item : list) {
        // With equal ids the earlier record hides the later ones.
        if (item->getId() == id) return item;
    }
    return nullptr;
}

// The records up to the first one whose id attribute is absent.
std::vector<Node> recordsWithId(Node root, const Name& section) {
    auto list = records(root, section);
    // One record without an id ends the whole list, also across repeated sections: of records with
    // the ids 0, none and 2 only the first is kept.
    auto stop = std::find_if(list.begin(), list.end(), [](Node r) { return absent(attr(r, ID)); });
    list.erase(stop, list.end());
    return list;
}

}  // namespace

// Reads one document into a registry in the fixed order; throws ConfigError at the first fault.
class ConfigParser::Reader {
public:
    // The registry is filled in place, so a Reader works on a ConfigParser that is still being
    // constructed.
    Reader(ConfigParser& cp, Node root) : cp_(cp), root_(root) {}

    void read() {
        cp_.debug_ = ValueReader::toBool(attr(root_, "debug"));
        cp_.editor_ = ValueReader::toBool(attr(root_, "editor"));
        // Comes before the spells, towers and mobs, which look up their attacks by label.
        readAttacks();
        readSpells();
        readTowers();
        readGate();
        readFactory();
        readBoxes();
        readUpgrades();
        // Needs the finished upgrades as well as the towers, spells and gate whose id lists it
        // matches against them. makeEffectiveCopies in turn needs the lists made here.
        groupUpgrades();
        makeEffectiveCopies();
        // Mobs come before groups, which are built from the mob list. Towers, map objects, mobs,
        // groups, maps and stories must all be there before the locations, whose levels refer to
        // them.
        readMobs();
        readGroups();
        readMaps();
        readStories();
        readLocations();
        readGoods();
        readBoosts();
        readAchieves();
        // Follows pointers that makeEffectiveCopies has set, so it cannot run before that step.
        cp_.refreshAll();
    }

private:
    // As this never returns, code after a check can rely on what was checked, for instance by
    // reading an optional without another test.
    [[noreturn]] static void fail(const Where& record, const std::string& property,
                                  const std::string& problem) {
        throw ConfigError(record.text(), property, problem);
    }

    template <typename List>
    static void needEntries(const Where& record, const char* block, const char* property, const List& list,
                            size_t n, const char* what) {
        // Only a shortage is an error; extra entries at the end are accepted. An "aura" list
        // "rate" with 2 entries for 3 levels is reported as "aura/rate" with "has 2 entries, the
        // tower has levels: 3".
        if (list.size() >= n) return;
        std::string name = block ? std::string(block) + "/" + property : std::string(property);
        fail(record, name,
             "has " + std::to_string(list.size()) + " entries, " + what + " " + std::to_string(n));
    }

    // Gives a null pointer both for an absent label and for one that no attack has, and the caller
    // passes it on to the template as it is. With equal labels the first attack is taken.
    std::shared_ptr<const game::Attack> attack(const Text& label) const {
        if (absent(label)) return nullptr;
        for (const auto& a : cp_.attacks_) {
            if (a->getLabel() == *label) return a;
        }
        return nullptr;
    }

    void readAttacks() {
        for (Node r : records(root_, ATTACKS)) {
            // Records without an id do not end this list: such an attack is added with an empty
            // label.
            cp_.attacks_.push_back(std::make_shared<game::Attack>(std::string(attr(r, ID).value_or(""))));
        }
    }

    // The section name serves only the message; the block is looked up in `parent`.
    Node requiredBlock(Node parent, const char* section, const Name& block) {
        Node b = childOf(parent, block);
        if (!b) fail({section, ""}, block.text, "the block is missing");
        return b;
    }

    Node requiredSection(const Name& section) {
        Node s = childOf(root_, section);
        if (!s) fail({section, ""}, "", "the section is missing");
        return s;
    }

    void readSpells() {
        Node spells = requiredSection(SPELLS);
        Node ray = requiredBlock(spells, SPELLS, "ray");
        Node mine = requiredBlock(spells, SPELLS, "mine");
        Node rock = requiredBlock(spells, SPELLS, "rock");
        // The attack may be null, while the numbers are read without asking whether they are
        // present, so a missing property goes through ValueReader as none.
        cp_.ray_ = std::make_shared<RayTemplate>(attack(prop(ray, "attack")), uintOf(ray, "damage"),
                                                 realOf(ray, "range"), realOf(ray, "rate"),
                                                 uintOf(ray, "time"), uintOf(ray, "cost"));
        cp_.ray_->setUpdates(uintsOf(ray, "updates"));
        cp_.mine_ = std::make_shared<MineTemplate>(attack(prop(mine, "attack")), uintOf(mine, "damage"),
                                                   realOf(mine, "range"), realOf(mine, "splash"),
                                                   uintOf(mine, "number"), uintOf(mine, "cost"));
        cp_.mine_->setUpdates(uintsOf(mine, "updates"));
        cp_.rock_ = std::make_shared<RockTemplate>(uintOf(rock, "hp"), uintOf(rock, "cost"));
        cp_.rock_->setUpdates(uintsOf(rock, "updates"));
    }

    // A per-level effect block of a tower: counts only when all its properties are present, and
    // then each list must cover every level.
    std::optional<std::vector<RealList>> towerBlock(Node tower, const Where& record, const Name& name,
                                                    std::initializer_list<Name> props, size_t levels) {
        Node block = childOf(tower, name);
        if (!block) return std::nullopt;
        std::vector<RealList> lists;
        for (const Name& p : props) {
            auto list = realsOf(block, p);
            // A missing property drops the whole block without an error, and it does so before any
            // length is checked. A short list in an incomplete block is therefore not reported.
            if (!list) return std::nullopt;
            lists.push_back(std::move(*list));
        }
        size_t i = 0;
        // A second walk over the names, in the same order, pairs each list with its name. The
        // caller finds the lists in the order of its braces: with {"chance", "time"} the entry [0]
        // is the chance.
        for (const Name& p : props) {
            needEntries(record, name, p, lists[i++], levels, "the tower has levels:");
        }
        return lists;
    }

    void readTowers() {
        auto list = recordsWithId(root_, TOWERS);
        for (size_t k = 0; k < list.size(); ++k) {
            Node t = list[k];
            uint32_t id = ValueReader::toUint(attr(t, ID));
            Where record{"tower", idText(t)};
            // getUpgrades uses a tower's id as its index in tupdates_, and groupUpgrades fills
            // that list in tower order. If id and position could differ, towers would get each
            // other's upgrades.
            if (id != k) {
                fail(record, ID.text,
                     "tower ids must be 0, 1, 2, ... in document order; record " + std::to_string(k) +
                         " has id " + std::to_string(id));
            }
            auto cost = uintsOf(t, "cost");
            auto rate = realsOf(t, "rate");
            auto damage = uintsOf(t, "damage");
            auto range = realsOf(t, "range");
            if (!cost) fail(record, "cost", "is required");
            if (!rate) fail(record, "rate", "is required");
            if (!damage) fail(record, "damage", "is required");
            if (!range) fail(record, "range", "is required");
            // The rate list sets the number of levels that every other per-level list has to
            // cover.
            const size_t n = rate->size();
            const char* levelsText = "the tower has levels:";
            needEntries(record, nullptr, "cost", *cost, n, levelsText);
            needEntries(record, nullptr, "damage", *damage, n, levelsText);
            needEntries(record, nullptr, "range", *range, n, levelsText);
            uint32_t maxLevel = uintOf(t, "maxLevel");
            // A tower may stop below the levels listed: with 5 rates a maxLevel of 3 is accepted
            // and 6 is an error.
            if (maxLevel > n) {
                fail(record, "maxLevel",
                     "is " + std::to_string(maxLevel) + ", more than the " + std::to_string(n) +
                         " levels of rate");
            }
            auto tower = std::make_shared<TowerTemplate>(id, maxLevel, *cost);
            tower->initShots(attack(prop(t, "attack")), *rate, *damage, *range);
            if (auto slow = uintsOf(t, "slow")) {
                needEntries(record, nullptr, "slow", *slow, n, levelsText);
                tower->setSlowTime(*slow);
            }
            // The rate decides whether there is an aura. Once it is given, a missing damage or
            // range is an error, while the effect blocks below are dropped silently when
            // incomplete.
            if (Node aura = childOf(t, "aura"); aura && has(aura, "rate")) {
                auto rates = realsOf(aura, "rate");
                auto damages = realsOf(aura, "damage");
                auto ranges = realsOf(aura, "range");
                if (!damages) fail(record, "aura/damage", "is required when the aura has a rate");
                if (!ranges) fail(record, "aura/range", "is required when the aura has a rate");
                needEntries(record, "aura", "rate", *rates, n, levelsText);
                needEntries(record, "aura", "damage", *damages, n, levelsText);
                needEntries(record, "aura", "range", *ranges, n, levelsText);
                tower->setAura(*rates, *damages, *ranges);
            }
            if (auto splash = realsOf(t, "splash")) {
                needEntries(record, nullptr, "splash", *splash, n, levelsText);
                tower->setSplashRange(*splash);
            }
            if (auto multi = uintsOf(t, "multiShot")) {
                needEntries(record, nullptr, "multiShot", *multi, n, levelsText);
                tower->setMultiShot(*multi);
            }
            if (auto v = optReal(t, "refund")) tower->setRefund(*v);
            if (auto updates = uintsOf(t, "updates")) tower->setUpdates(std::move(updates));
            if (auto branch = uintsOf(t, "branch")) tower->setBranch(std::move(branch));
            // The effects of towerBlock are read as real numbers; those that the template takes as
            // whole numbers go through toUints, which cuts the fraction.
            if (auto b = towerBlock(t, record, "crit", {"chance", "damage"}, n))
                tower->setCrit((*b)[0], (*b)[1]);
            if (auto b = towerBlock(t, record, "bonus", {"chance", "damage"}, n)) {
                tower->setBonus((*b)[0], toUints((*b)[1]));
            }
            if (auto b = towerBlock(t, record, "shock", {"chance", "time"}, n)) {
                tower->setShock((*b)[0], toUints((*b)[1]));
            }
            if (auto b = towerBlock(t, record, "headshot", {"chance", "hp"}, n))
                tower->setHeadshot((*b)[0], (*b)[1]);
            if (auto b = towerBlock(t, record, "chain", {"number", "range"}, n)) {
                tower->setChain(toUints((*b)[0]), (*b)[1]);
            }
            if (auto b = towerBlock(t, record, "poison", {"chance", "damage", "time"}, n)) {
                tower->setPoison((*b)[0], (*b)[1], toUints((*b)[2]));
            }
            if (auto b = towerBlock(t, record, "wound", {"chance", "damage", "time", "slow"}, n)) {
                tower->setWound((*b)[0], (*b)[1], toUints((*b)[2]), (*b)[3]);
            }
            if (auto b = towerBlock(t, record, "undressing", {"chance", "reduction", "time"}, n)) {
                // The setter takes the time before the reduction, while the block is read as
                // chance, reduction, time. Hence the index order 0, 2, 1, as for the killer block
                // below.
                tower->setUndressing((*b)[0], toUints((*b)[2]), (*b)[1]);
            }
            if (auto b = towerBlock(t, record, "killer", {"chance", "rate", "time"}, n)) {
                tower->setKiller((*b)[0], toUints((*b)[2]), (*b)[1]);
            }
            cp_.towers_.push_back(std::move(tower));
        }
    }

    void readGate() {
        Node gate = requiredBlock(requiredSection(BASE), BASE, "gate");
        // The gate shares the rock's template class, with its cost fixed at 0 and an upgrade list
        // of its own.
        cp_.gate_ = std::make_shared<RockTemplate>(uintOf(gate, "hp"), 0);
        cp_.gate_->setUpdates(uintsOf(gate, "updates"));
    }

    void readFactory() {
        Node f = requiredSection(FACTORY);
        Node silver = requiredBlock(f, FACTORY, "silver");
        auto cost = uintsOf(f, "cost");
        auto time = uintsOf(silver, "time");
        // Asks for a child element called "value" inside the silver block, not for an attribute of
        // the block.
        auto value = uintsOf(silver, "value");
        if (!cost) fail({FACTORY, ""}, "cost", "is required");
        if (!time) fail({FACTORY, ""}, "silver/time", "is required");
        if (!value) fail({FACTORY, ""}, "silver/value", "is required");
        // Here maxLevel itself sets the length that the three lists must reach. With 0 the lists
        // may have any length and the loop below checks nothing.
        uint32_t maxLevel = uintOf(f, "maxLevel");
        const char* levelsText = "the silver mine has levels:";
        const Where record{FACTORY, ""};
        needEntries(record, nullptr, "cost", *cost, maxLevel, levelsText);
        needEntries(record, "silver", "time", *time, maxLevel, levelsText);
        needEntries(record, "silver", "value", *value, maxLevel, levelsText);
        // Only the entries of levels that can be reached are tested; the length checks above make
        // these indexes valid.
        for (uint32_t i = 0; i < maxLevel; ++i) {
            if ((*time)[i] == 0) {
                fail(record, "silver/time",
                     "entry " + std::to_string(i) + " is 0; the payout rate divides by it");
            }
        }
        cp_.factory_ = std::make_shared<FactoryTemplate>(*cost, maxLevel, *time, *value);
        cp_.factory_->setInGold(true);
        if (auto v = optReal(f, "refund")) cp_.factory_->setRefund(*v);
    }

    // The aura of a mob or a map object; it exists only when its radius is given.
    static std::shared_ptr<AuraTemplate> mobAura(Node owner) {
        Node a = childOf(owner, "aura");
        if (!a || !has(a, "radius")) return nullptr;
        auto aura = std::make_shared<AuraTemplate>();
        aura->setForMob(true);
        aura->setRadius(realOf(a, "radius"));
        // Health needs both numbers; with one of them missing the aura is made without it.
        if (Node h = childOf(a, "health"); h && has(h, "hp") && has(h, "time")) {
            aura->setHealth(uintOf(h, "hp"), uintOf(h, "time"));
        }
        if (auto v = optReal(a, "speed")) aura->setSpeed(*v);
        if (auto v = optReal(a, "damage")) aura->setDamage(*v);
        if (auto v = optReal(a, "armor")) aura->setArmor(*v);
        return aura;
    }

    void readBoxes() {
        for (Node b : recordsWithId(root_, BOXES)) {
            auto box = std::make_shared<BoxTemplate>(ValueReader::toUint(attr(b, ID)), uintOf(b, "hp"));
            if (auto v = optUint(b, "silver")) box->setSilver(*v);
            if (auto v = optUint(b, "gold")) box->setGold(*v);
            if (auto v = optReal(b, "repair")) box->setRepair(*v);
            // Null when the object has no aura with a radius.
            box->setAura(mobAura(b));
            cp_.boxes_.push_back(std::move(box));
        }
    }

    // A single-valued effect block of an upgrade: counts only when all its properties are present.
    static std::optional<RealList> upgradeBlock(Node u, const Name& name, std::initializer_list<Name> props) {
        Node block = childOf(u, name);
        if (!block) return std::nullopt;
        RealList values;
        for (const Name& p : props) {
            // The counterpart of towerBlock with one number per property instead of a list. The
            // values come back in the order of the names given.
            auto value = optReal(block, p);
            if (!value) return std::nullopt;
            values.push_back(*value);
        }
        return values;
    }

    void readUpgrades() {
        using C = ConfigNumber;
        for (Node u : recordsWithId(root_, UPGRADES)) {
            auto up = std::make_shared<UpgradeTemplate>(ValueReader::toUint(attr(u, ID)), uintOf(u, "cost"));
            if (auto v = optReal(u, "damage")) up->setDamage(*v);
            if (auto v = optReal(u, "range")) up->setRange(*v);
            if (auto v = optReal(u, "rate")) up->setRate(*v);
            if (auto v = optReal(u, "splash")) up->setSplash(*v);
            if (auto v = optReal(u, "buildingCost")) up->setBuildingCost(*v);
            if (auto v = optReal(u, "upgradeCost")) up->setUpgradeCost(*v);
            // Read as a signed number, so it goes through has and toInt instead of optUint.
            if (has(u, "branch")) up->setBranch(ValueReader::toInt(prop(u, "branch")));
            if (auto v = optReal(u, "repair")) up->setRepair(*v);
            if (auto v = optUint(u, "time")) up->setTime(*v);
            if (auto b = upgradeBlock(u, "crit", {"chance", "damage"})) up->setCrit((*b)[0], (*b)[1]);
            if (auto b = upgradeBlock(u, "bonus", {"chance", "damage"}))
                up->setBonus((*b)[0], C::toUint((*b)[1]));
            if (auto b = upgradeBlock(u, "shock", {"chance", "time"}))
                up->setShock((*b)[0], C::toUint((*b)[1]));
            if (auto b = upgradeBlock(u, "headshot", {"chance", "hp"})) up->setHeadshot((*b)[0], (*b)[1]);
            if (auto b = upgradeBlock(u, "chain", {"number", "range"}))
                up->setChain(C::toUint((*b)[0]), (*b)[1]);
            if (auto b = upgradeBlock(u, "poison", {"chance", "damage", "time"})) {
                up->setPoison((*b)[0], (*b)[1], C::toUint((*b)[2]));
            }
            if (auto b = upgradeBlock(u, "fire", {"chance", "damage", "time"})) {
                up->setFire((*b)[0], (*b)[1], C::toUint((*b)[2]));
            }
            if (auto b = upgradeBlock(u, "wound", {"chance", "damage", "time", "slow"})) {
                up->setWound((*b)[0], (*b)[1], C::toUint((*b)[2]), (*b)[3]);
            }
            if (auto b = upgradeBlock(u, "undressing", {"chance", "reduction", "time"})) {
                // As for the towers, the time is handed over before the reduction, so the indexes
                // run 0, 2, 1.
                up->setUndressing((*b)[0], C::toUint((*b)[2]), (*b)[1]);
            }
            if (auto b = upgradeBlock(u, "killer", {"chance", "rate", "time"})) {
                up->setKiller((*b)[0], C::toUint((*b)[2]), (*b)[1]);
            }
            // One of the three values is enough here, whereas a tower's aura needs all of them and
            // a mob's aura depends on its radius.
            if (Node a = childOf(u, "aura"); a && (has(a, "rate") || has(a, "range") || has(a, "damage"))) {
                auto aura = std::make_shared<AuraTemplate>();
                if (auto v = optReal(a, "rate")) aura->setRate(*v);
                if (auto v = optReal(a, "range")) aura->setRange(*v);
                if (auto v = optReal(a, "damage")) aura->setDamage(*v);
                up->setAura(std::move(aura));
            }
            if (auto v = optUint(u, "hp")) up->setHp(*v);
            if (auto v = optUint(u, "number")) up->setNumber(*v);
            cp_.updates_.push_back(std::move(up));
        }
    }

    // Every upgrade record whose id the object names, in the order of the upgrades section.
    UpgradeList upgradesOf(const UpgradableTemplate& object) const {
        UpgradeList list;
        // An object without an `updates` property gets an empty list, which still takes its place
        // in the grouped lists and keeps their positions right.
        if (!object.getUpdates()) return list;
        const UintList& ids = *object.getUpdates();
        list.reserve(ids.size());
        for (const auto& up : cp_.updates_) {
            // An id that the object names twice adds its record once, and an id without a record
            // adds nothing. With ids 7, 3 and the records standing as 3, 7 the result is 3, 7.
            if (std::find(ids.begin(), ids.end(), up->getId()) != ids.end()) list.push_back(up);
        }
        return list;
    }

    void groupUpgrades() {
        for (const auto& tower : cp_.towers_) cp_.tupdates_.push_back(upgradesOf(*tower));
        // The order ray, mine, rock is fixed: makeEffectiveCopies reads these lists by position,
        // and getUpgrades finds them by the distance of an id from RayTemplate::ID.
        cp_.supdates_.push_back(upgradesOf(*cp_.ray_));
        cp_.supdates_.push_back(upgradesOf(*cp_.mine_));
        cp_.supdates_.push_back(upgradesOf(*cp_.rock_));
        cp_.bupdates_.push_back(upgradesOf(*cp_.gate_));
    }

    void makeEffectiveCopies() {
        // May be null when no profile was set. The effective copies get it as a pointer to const,
        // so they can only read through it.
        std::shared_ptr<const IProfileAccess> profile = cp_.profile_;
        cp_.realTowers_ = std::make_shared<RealTowerList>();
        for (const auto& tower : cp_.towers_) {
            // getUpgrades cannot return null here: readTowers made every id a position, and
            // groupUpgrades added one list for each tower.
            cp_.realTowers_->push_back(std::make_shared<RealTowerTemplate>(
                tower, *cp_.getUpgrades(tower->getId(), TOWER_TYPE), profile));
        }
        // The factory stands last in the tower list, without upgrades, so look-ups by id over that
        // list find it too. A mode may therefore name it among its towers or objects.
        cp_.realTowers_->push_back(std::make_shared<RealTowerTemplate>(cp_.factory_, UpgradeList{}, profile));
        cp_.realRay_ = std::make_shared<RealRayTemplate>(cp_.ray_, cp_.supdates_[0], profile);
        // Position 2 is the rock and position 1, used next, the mine, as pushed by groupUpgrades.
        cp_.realRock_ = std::make_shared<RealRockTemplate>(cp_.rock_, cp_.supdates_[2], profile);
        cp_.realMine_ = std::make_shared<RealMineTemplate>(cp_.mine_, cp_.supdates_[1], profile);
        cp_.realGate_ = std::make_shared<RealRockTemplate>(cp_.gate_, cp_.bupdates_[0], profile);
        cp_.realFactory_ = std::make_shared<RealFactoryTemplate>(cp_.factory_);
    }

    void readMobs() {
        cp_.mobs_ = std::make_shared<MobList>();
        // Looked up once and shared by all mobs; null when the config has no attack with this
        // label.
        auto chaos = attack(std::string_view("chaos"));
        for (Node m : recordsWithId(root_, MOBS)) {
            auto shot = std::make_shared<ShootingTemplate>(chaos, realOf(m, "rate"), uintOf(m, "damage"),
                                                           realOf(m, "range"));
            auto mob = std::make_shared<MobTemplate>(ValueReader::toUint(attr(m, ID)), uintOf(m, "hp"),
                                                     realOf(m, "speed"), shot, uintOf(m, "time"),
                                                     uintOf(m, "silver"));
            // The amount is a child element called "value", and the block counts only when amount
            // and chance are both given.
            if (Node b = childOf(m, "ruby"); b && has(b, VALUE) && has(b, "chance")) {
                mob->setRubies(uintOf(b, VALUE), realOf(b, "chance"));
            }
            if (Node b = childOf(m, "gold"); b && has(b, VALUE) && has(b, "chance")) {
                mob->setGold(uintOf(b, VALUE), realOf(b, "chance"));
            }
            if (auto v = optBool(m, "kamikaze")) mob->setKamikaze(*v);
            if (auto v = optBool(m, "mech")) mob->setMech(*v);
            if (auto v = optUint(m, "fps")) mob->setFps(*v);
            if (auto v = optReal(m, "resist")) mob->setResist(*v);
            if (auto v = optReal(m, "evasion")) mob->setEvasion(*v);
            if (auto v = optBool(m, "boss")) mob->setBoss(*v);
            if (auto v = optReal(m, "repair")) mob->setRepair(*v);
            if (auto v = optReal(m, "power")) mob->setPower(*v);
            if (Node b = childOf(m, "res"); b && has(b, "number") && has(b, "time")) {
                mob->setRes(uintOf(b, "number"), uintOf(b, "time"));
            }
            // The aura is attached to the mob's shooting part, not to the mob itself.
            shot->setAura(mobAura(m));
            // Here the id is a child element of the block, not an attribute.
            if (Node b = childOf(m, "child"); b && has(b, ID) && has(b, "number")) {
                mob->setChild(uintOf(b, ID), uintOf(b, "number"));
            }
            cp_.mobs_->push_back(std::move(mob));
        }
        // getMobTemplate falls back to the first mob for an unknown id. Because at least one must
        // exist, the wave checks can use its result without a null test.
        if (cp_.mobs_->empty()) fail({MOBS, ""}, "", "the config has no mob record");
    }

    void readGroups() {
        for (Node g : records(root_, GROUPS)) {
            auto ids = uintsOf(g, "ids");
            auto count = uintsOf(g, "count");
            // The first record that lacks its id, mob ids, counts or time ends the section; groups
            // after it are not read.
            if (absent(attr(g, ID)) || !ids || !count || !has(g, "time")) break;
            Where record{"group", idText(g)};
            // The two lists are parallel: entry i of count belongs to entry i of ids.
            if (count->size() != ids->size()) {
                fail(record, "count",
                     "has " + std::to_string(count->size()) + " entries for " + std::to_string(ids->size()) +
                         " mob ids");
            }
            for (size_t i = 0; i < count->size(); ++i) {
                if ((*count)[i] == 0)
                    fail(record, "count", "entry " + std::to_string(i) + " is 0; each kind needs 1");
            }
            // The group is built with the mob list at hand, so readMobs must have filled it by
            // now.
            cp_.groups_.push_back(std::make_shared<GroupTemplate>(ValueReader::toUint(attr(g, ID)),
                                                                  std::move(*ids), std::move(*count),
                                                                  uintOf(g, "time"), *cp_.mobs_));
        }
    }

    void readMaps() {
        for (Node m : recordsWithId(root_, MAPS)) {
            Where record{"map", idText(m)};
            std::vector<CellList> paths;
            for (Node p : m.children("path")) {
                auto cells = ValueReader::toUintList(attr(p, VALUE));
                // The first path without a cell list ends the reading of paths; those before it
                // are kept. A map may end up with none, which readLevel turns into an error for a
                // level that uses it.
                if (!cells) break;
                paths.push_back(std::move(*cells));
            }
            Node base = childOf(m, BASE);
            if (!base) fail(record, BASE.text, "the block is missing");
            auto map = std::make_shared<MapTemplate>(
                ValueReader::toUint(attr(m, ID)), uintOf(m, "width"), uintOf(m, "height"), std::move(paths),
                ValueReader::toUintSet(prop(m, "busyCells")), ValueReader::toUintSet(prop(m, "mineCells")),
                ValueReader::toUintSet(prop(m, "factoryCells")),
                game::maps::Coordinate(realOf(base, "x"), realOf(base, "y")), boolOf(base, "left"));
            Text camera = prop(m, "camera");
            // A missing camera, or a text other than "bottom" and "top", means centred.
            if (camera && *camera == "bottom") {
                map->setBottom();
            } else if (camera && *camera == "top") {
                map->setTop();
            } else {
                map->setCenter();
            }
            cp_.maps_.push_back(std::move(map));
        }
    }

    void readStories() {
        for (Node s : recordsWithId(root_, STORIES)) {
            cp_.stories_.push_back(std::make_shared<StoryTemplate>(ValueReader::toUint(attr(s, ID)),
                                                                   uintOf(s, "img"), uintOf(s, "text")));
        }
        // The attribute is taken from the first stories section only; without such a section
        // childOf gives none, and so does attr.
        if (auto random = ValueReader::toUintList(attr(childOf(root_, STORIES), "random"))) {
            for (uint32_t id : *random) {
                // Ids without a story are skipped and repeated ids are kept: 1, 1, 9 without a
                // story 9 puts story 1 in the list twice.
                if (auto story = cp_.getStory(id)) cp_.randomStories_.push_back(std::move(story));
            }
        }
        // A story is drawn from this list after every battle that is not won.
        if (cp_.randomStories_.empty()) fail({STORIES, ""}, "random", "names no story record");
    }

    std::shared_ptr<WaveTemplate> readWave(Node w, const Where& record) {
        // The caller has already made sure that `ids` is present.
        UintList ids = std::move(*uintsOf(w, "ids"));
        uint32_t time = uintOf(w, "time");
        std::shared_ptr<WaveTemplate> wave;
        // Given hit points take precedence: a `count` that stands beside them is not read.
        if (has(w, "hp")) {
            wave = std::make_shared<WaveTemplate>(uintOf(w, "hp"), std::nullopt, std::move(ids), time);
        } else {
            auto count = uintsOf(w, "count");
            if (count && count->size() != ids.size()) {
                fail(record, "count",
                     "has " + std::to_string(count->size()) + " entries for " + std::to_string(ids.size()) +
                         " mob ids");
            }
            // A wave builds a slot for every mob it brings before the first is released.
            uint64_t mobs = 0;
            if (count)
                for (uint32_t n : *count) mobs += n;
            if (mobs > WaveTemplate::MAX_MOBS)
                fail(record, "count",
                     "brings " + std::to_string(mobs) + " mobs; a wave brings at most " +
                         std::to_string(WaveTemplate::MAX_MOBS));
            wave = std::make_shared<WaveTemplate>(0, std::move(count), std::move(ids), time);
        }
        if (wave->isFormat1()) {
            for (uint32_t id : wave->getIds()) {
                // An id without a mob record is checked against the first mob, which
                // getMobTemplate returns in its place. The zero test must come first, as the next
                // check divides by the same number.
                if (cp_.getMobTemplate(id)->getHp() == 0) {
                    fail(record, "ids",
                         "mob " + std::to_string(id) +
                             " has 0 hit points; a wave sized by hit points needs at least 1");
                }
                // A whole-number division made for each kind on its own: 1000 hit points with mobs
                // of 50 count as 20 mobs.
                if (wave->getHp() / cp_.getMobTemplate(id)->getHp() > WaveTemplate::MAX_MOBS)
                    fail(record, "hp",
                         "makes more than " + std::to_string(WaveTemplate::MAX_MOBS) + " mobs of kind " +
                             std::to_string(id) + "; a wave brings at most that many");
            }
        }
        if (auto v = optUint(w, "extraTime")) wave->setExtraTime(*v);
        if (auto v = optUint(w, "number")) wave->setNumber(*v);
        // The cast turns values from 2147483648 upwards into negative ones, and readMode checks
        // only paths of 0 or more against the map. 4294967295 becomes -1.
        if (has(w, "path")) wave->setPath(static_cast<int32_t>(uintOf(w, "path")));
        return wave;
    }

    // Cell-object pairs of a mode: an even count, and every object a tower, a map object or the rock.
    void checkObjects(const std::optional<UintList>& pairs, const Where& record, const char* property) {
        if (!pairs) return;
        if (pairs->size() % 2 != 0)
            fail(record, property, "needs pairs of object id and cell; the count is odd");
        // The object id stands first in each pair: for 5, 120 the 5 is looked up and the cell 120
        // is left unchecked. The even length tested above keeps every pair complete.
        for (size_t i = 0; i < pairs->size(); i += 2) {
            uint32_t id = (*pairs)[i];
            // The tower list searched here includes the factory, which makeEffectiveCopies added
            // at its end.
            if (id != RockTemplate::ID && !holdsId(*cp_.realTowers_, id) && !holdsId(cp_.boxes_, id)) {
                fail(record, property, "object " + std::to_string(id) + " is no tower, map object or rock");
            }
        }
    }

    std::shared_ptr<ModeTemplate> readMode(Node m, size_t position, const Where& level,
                                           const MapTemplate& map) {
        uint32_t id = ValueReader::toUint(attr(m, ID));
        // Points at the caller's record, which outlives this call.
        Where record{"mode", std::to_string(id), &level};
        auto towers = uintsOf(m, "towers");
        if (!towers) fail(record, "towers", "is required");
        for (uint32_t tower : *towers) {
            if (!holdsId(*cp_.realTowers_, tower))
                fail(record, "towers", "tower " + std::to_string(tower) + " does not exist");
        }
        uint32_t silver = uintOf(m, "silver");
        std::shared_ptr<ModeTemplate> mode;
        // The id decides the kind of mode: 1 is a survival mode, made from groups, and any other
        // id a mode with listed waves.
        if (id == 1) {
            // `position` counts from 0 and is the number of modes the level has so far.
            if (position != SURVIVAL_INDEX) {
                fail(record, ID.text,
                     "a survival mode must stand second in its level; it is at position " +
                         std::to_string(position));
            }
            auto ids = uintsOf(m, "ids");
            if (!ids) fail(record, "ids", "is required for a survival mode");
            // The groups must be complete at this point, because sharedGroups copies them at its
            // first use.
            auto survival = std::make_shared<SurvivalTemplate>(
                id, std::move(*towers), silver, std::move(*ids), uintOf(m, "a"), uintOf(m, "b"),
                uintOf(m, "c"), sharedGroups());
            if (Node e = childOf(m, "expert"); e && has(e, "number") && has(e, "ids")) {
                survival->setExpertMode(uintOf(e, "number"), *uintsOf(e, "ids"));
                if (survival->getExpertNumber() > 0 && survival->getExpertGroups().empty()) {
                    fail(record, "expert/ids", "names no group");
                }
            }
            // Checked on the finished object, since the template itself picks the groups that fit
            // the given mob kinds.
            if (survival->getGroups().empty()) fail(record, "ids", "no group has only these mob kinds");
            mode = survival;
        } else {
            WaveList waves;
            size_t count = 0;
            // A first pass just to count, so that the list is allocated once. It may count waves
            // that come after the break below, which only reserves more room than needed.
            for ([[maybe_unused]] Node w : m.children("wave")) ++count;
            waves.reserve(count);
            size_t index = 0;
            uint64_t mobs = 0;
            for (Node w : m.children("wave")) {
                // The first wave without mob ids ends the list; waves after it are ignored.
                if (!has(w, "ids")) break;
                Where waveRecord{"wave", std::to_string(index), &record};
                auto wave = readWave(w, waveRecord);
                // A negative path is let through. Any other must be an index into the map's paths:
                // with 2 paths, 0 and 1 are valid.
                if (wave->getPath() >= 0 && static_cast<size_t>(wave->getPath()) >= map.getPath().size()) {
                    fail(waveRecord, "path",
                         "path " + std::to_string(wave->getPath()) + " does not exist; map " +
                             std::to_string(map.getId()) + " has " + std::to_string(map.getPath().size()));
                }
                if (wave->isFormat1()) {
                    ++mobs;  // a wave sized by hit points always brings at least one mob
                } else {
                    for (uint32_t c : *wave->getCount()) mobs += c;
                }
                // The wave is given away here, so the path check and the mob count have to come
                // before this line.
                waves.push_back(std::move(wave));
                ++index;
            }
            if (mobs == 0) fail(record, "wave", "the waves bring no mob, so the level could never be won");
            mode = std::make_shared<ModeTemplate>(id, std::move(waves), std::move(*towers), silver);
        }
        if (auto v = optUint(m, "gold")) mode->setGold(*v);
        Text caps = prop(m, "maxLevels");
        auto pairs = ValueReader::toPairs(caps);
        // toPairs gives nothing both for absent text and for an odd count, so the text is asked
        // again to report only the second case.
        if (!absent(caps) && !pairs)
            fail(record, "maxLevels", "needs pairs of tower id and level; the count is odd");
        if (pairs) {
            TowerLevelCaps levels;
            // The first number of a pair is the tower id and the second its highest level: 2, 3
            // caps tower 2 at level 3.
            for (const auto& [tower, level] : *pairs) levels.emplace_back(tower, level);
            mode->setTowerMaxLevels(std::move(levels));
        } else {
            mode->setTowerMaxLevels(std::nullopt);
        }
        if (auto v = optReal(m, "mobHpFactor")) mode->setHpMod(*v);
        if (auto v = optReal(m, "mobGoldFactor")) mode->setGoldMod(*v);
        if (auto v = optUint(m, "rubies")) mode->setRubies(*v);
        if (auto spells = uintsOf(m, "spells")) mode->setSpells(std::move(spells));
        if (auto v = optUint(m, "mines")) mode->setMines(*v);
        if (auto v = optUint(m, "rays")) mode->setRays(*v);
        if (auto v = optUint(m, "rocks")) mode->setRocks(*v);
        auto objects = uintsOf(m, "objects");
        // Checked before the move below, which hands the list over to the mode.
        checkObjects(objects, record, "objects");
        if (objects) mode->setObjects(std::move(objects));
        auto mineObjects = uintsOf(m, "mineObjects");
        checkObjects(mineObjects, record, "mineObjects");
        if (mineObjects) mode->setMineObjects(std::move(mineObjects));
        if (auto v = optUint(m, "saveMe")) mode->setSaveMe(*v);
        // The mere presence of the element switches the hint on; its value is not read.
        if (childOf(m, "weaponHint")) mode->setWeaponHint(true);
        if (auto hint = uintsOf(m, "magicHint")) mode->setMagicHint(std::move(hint));
        mode->setRegistry(cp_.mobs_, cp_.realTowers_);
        return mode;
    }

    std::shared_ptr<LevelTemplate> readLevel(Node l, const Where& location) {
        Where record{"level", idText(l), &location};
        uint32_t mapId = uintOf(l, "map");
        // The shared pointer keeps the map alive while the modes are checked against it by
        // reference.
        auto map = cp_.getMapTemplate(mapId);
        if (!map) fail(record, "map", "map " + std::to_string(mapId) + " does not exist");
        if (map->getPath().empty()) fail(record, "map", "map " + std::to_string(mapId) + " has no path");
        auto level =
            std::make_shared<LevelTemplate>(ValueReader::toUint(attr(l, ID)), mapId,
                                            game::maps::Coordinate(ValueReader::toInt(prop(l, "flagX")),
                                                                   ValueReader::toInt(prop(l, "flagY"))));
        if (Node story = childOf(l, "story")) {
            // An id without a story passes a null story on and is no error.
            if (has(story, "start")) level->setStoryStart(cp_.getStory(uintOf(story, "start")));
            if (has(story, "end")) level->setStoryEnd(cp_.getStory(uintOf(story, "end")));
        }
        for (Node modes : l.children("modes")) {
            for (Node m : modes.children()) {
                // The size is read before the new mode is added, so the first mode gets position
                // 0. Positions go on counting across several `modes` blocks, and each child
                // element is read as a mode, whatever its name.
                level->addMode(readMode(m, level->getModes().size(), record, *map));
            }
        }
        if (level->getModes().empty()) fail(record, "modes", "the level has no mode");
        return level;
    }

    void readLocations() {
        for (Node r : records(root_, LOCS)) {
            uint32_t id = ValueReader::toUint(attr(r, ID));
            Where record{"location", std::to_string(id)};
            std::vector<std::shared_ptr<LevelTemplate>> levels;
            for (Node l : r.children("lvl")) {
                // The first level without an id ends the location's list.
                if (absent(attr(l, ID))) break;
                levels.push_back(readLevel(l, record));
            }
            auto loc = std::make_shared<LocationTemplate>(id, std::move(levels));
            loc->setHidden(ValueReader::toBool(attr(r, "hidden")));
            if (auto v = optUint(r, "stars")) loc->setStars(*v);
            if (auto v = optUint(r, "rubies")) loc->setRubies(*v);
            // Runs before the hidden test, so a hidden location without a star requirement is
            // unlocked too. It is skipped when there is no profile, and it takes place while the
            // document is still being read.
            if (loc->getStars() == 0 && cp_.profile_) cp_.profile_->unlockStartLoc(id);
            // Hidden locations are read and checked like the others and then dropped, so positions
            // in locations_ count the visible ones only.
            if (!loc->isHidden()) cp_.locations_.push_back(std::move(loc));
        }
        if (cp_.locations_.empty()) fail({LOCS, ""}, "", "the config has no location that is not hidden");
    }

    void readGoods() {
        for (Node g : records(root_, SHOP)) {
            // A good keeps its properties as attributes of its own element, not as child elements.
            // A record without an id is kept and does not end the list.
            cp_.goods_.push_back(std::make_shared<GoodTemplate>(
                ValueReader::toUint(attr(g, ID)), ValueReader::toUint(attr(g, "count")),
                ValueReader::toBool(attr(g, "bestPrice")), ValueReader::toBool(attr(g, "peopleChoice")),
                ValueReader::toBool(attr(g, "hidden"))));
        }
    }

    void readBoosts() {
        auto list = recordsWithId(root_, BOOSTS);
        for (size_t k = 0; k < list.size(); ++k) {
            Node b = list[k];
            uint32_t id = ValueReader::toUint(attr(b, ID));
            // getBoost finds a boost by position, so the id has to be the same number. Records
            // with the ids 0, 2 fail at position 1.
            if (id != k) {
                fail({"boost", idText(b)}, ID.text,
                     "boost ids must equal their positions; record " + std::to_string(k) + " has id " +
                         std::to_string(id));
            }
            auto boost = std::make_shared<BoostTemplate>(id, uintOf(b, "cost"), realOf(b, "gain"));
            if (auto v = optBool(b, "hp")) boost->setHp(*v);
            if (auto v = optBool(b, "damage")) boost->setDamage(*v);
            if (auto v = optBool(b, "mining")) boost->setMining(*v);
            cp_.boosts_.push_back(std::move(boost));
        }
        if (cp_.boosts_.size() < MENU_BOOSTS) {
            fail({BOOSTS, ""}, "",
                 "the menus offer boosts 0, 1 and 2; the config has " + std::to_string(cp_.boosts_.size()));
        }
    }

    void readAchieves() {
        for (Node a : recordsWithId(root_, ACHIEVES)) {
            auto achiev = std::make_shared<AchievTemplate>(ValueReader::toUint(attr(a, ID)));
            // Two different ids: the one above is the record's attribute, this one a child element
            // called "id".
            if (auto v = optUint(a, ID)) achiev->setAid(*v);
            if (auto v = optUint(a, "count")) achiev->setCount(*v);
            if (auto v = optBool(a, "any")) achiev->setAny(*v);
            if (auto v = optBool(a, "killing")) achiev->setKilling(*v);
            if (auto v = optBool(a, "destroying")) achiev->setDestroying(*v);
            if (auto v = optBool(a, "building")) achiev->setBuilding(*v);
            if (auto v = optBool(a, "silver")) achiev->setSilver(*v);
            if (auto v = optBool(a, "gold")) achiev->setGold(*v);
            cp_.achieves_.push_back(std::move(achiev));
        }
    }

    // The group list every survival mode draws from, one copy for all of them.
    const std::shared_ptr<const GroupList>& sharedGroups() {
        // Made at the first survival mode and then shared. It is a copy, so groups added to the
        // registry later would not show up in it.
        if (!groups_) groups_ = std::make_shared<const GroupList>(cp_.groups_);
        return groups_;
    }

    ConfigParser& cp_;
    Node root_;
    std::shared_ptr<const GroupList> groups_;
};

ConfigParser::ConfigParser(std::string_view xml, std::shared_ptr<IProfileAccess> profile)
    : profile_(std::move(profile)) {
    // The outline and the nodes point into this document, and it is gone when the constructor
    // ends. Whatever the registry keeps must therefore be copied out of it, as readAttacks does
    // with its labels.
    pugi::xml_document doc;
    pugi::xml_parse_result parsed =
        doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        throw ConfigError("document", "",
                          std::string("not well-formed XML at byte ") + std::to_string(parsed.offset) + ": " +
                              parsed.description());
    }
    pugi::xml_node root = doc.document_element();
    if (!root) throw ConfigError("document", "", "there is no document element");
    Outline outline(root, xml.size());
    // An error thrown in here leaves the constructor, so no half-filled ConfigParser comes into
    // being.
    Reader(*this, Node(outline, outline.root())).read();
}

ConfigParser::~ConfigParser() = default;

// If building throws, the instance stays empty and the next call tries again. The reference
// returned is valid until resetInstance.
ConfigParser& ConfigParser::getInstance() {
    Singleton& s = singleton();
    if (!s.instance) {
        // The view refers to the stored string, which stays in place while the constructor reads
        // it.
        std::string_view xml = s.document ? std::string_view(*s.document) : qvEmbeddedConfigXml();
        s.instance = std::make_unique<ConfigParser>(xml, s.profile);
    }
    return *s.instance;
}

bool ConfigParser::hasInstance() {
    return singleton().instance != nullptr;
}

void ConfigParser::resetInstance() {
    // Destroys the registry, and with it the references that getInstance returned and the lists
    // that getUpgrades points to. The chosen document and profile remain for the next build.
    singleton().instance.reset();
}

void ConfigParser::setDocument(std::string xml) {
    // Takes effect at the next build; if an instance already exists, call resetInstance to have
    // this text read.
    singleton().document = std::move(xml);
}

void ConfigParser::useEmbeddedDocument() {
    singleton().document.reset();
}

void ConfigParser::setProfileAccess(std::shared_ptr<IProfileAccess> profile) {
    // A built instance holds its own share of the earlier profile and goes on using it until it is
    // reset.
    singleton().profile = std::move(profile);
}

std::shared_ptr<LevelTemplate> ConfigParser::getLastLvl(size_t index) const {
    // The index is a position among the visible locations, not a location id. An index past the
    // end and a location without levels both give null.
    if (index >= locations_.size() || locations_[index]->getLevels().empty()) return nullptr;
    return locations_[index]->getLevels().back();
}

std::shared_ptr<LocationTemplate> ConfigParser::getLastLoc() const {
    return locations_.empty() ? nullptr : locations_.back();
}

std::shared_ptr<MobTemplate> ConfigParser::getMobTemplate(uint32_t id) const {
    // An unknown id gives the first mob instead of null, unlike most look-ups here. The checks of
    // waves in readWave rely on that.
    if (auto mob = firstWithId(*mobs_, id)) return mob;
    return mobs_->empty() ? nullptr : mobs_->front();
}

std::shared_ptr<MapTemplate> ConfigParser::getMapTemplate(uint32_t id) const {
    return firstWithId(maps_, id);
}

std::shared_ptr<RealTowerTemplate> ConfigParser::getRealTowerTempate(uint32_t id) const {
    // Searches the list with the factory at its end, so the factory's effective tower can be found
    // by its id as well.
    return firstWithId(*realTowers_, id);
}

// The result points into the registry's own lists: the caller does not own it, and it lives as
// long as this ConfigParser. Null means that the pair of id and type has no list, which differs
// from an empty list.
const UpgradeList* ConfigParser::getUpgrades(uint32_t id, uint32_t type) const {
    switch (type) {
        case TOWER_TYPE:
            return id < tupdates_.size() ? &tupdates_[id] : nullptr;
        case SPELL_TYPE:
            // Spell ids count up from RayTemplate::ID in the order of groupUpgrades: a distance of
            // 0 gives the ray's list, 1 the mine's and 2 the rock's. The lower bound is tested
            // first because an unsigned difference would wrap.
            return id >= RayTemplate::ID && id - RayTemplate::ID < supdates_.size()
                       ? &supdates_[id - RayTemplate::ID]
                       : nullptr;
        case BASE_TYPE:
            // The gate has the single list of this type, whatever the position; other ids get
            // null.
            return id == RockTemplate::GATE_ID && !bupdates_.empty() ? &bupdates_[0] : nullptr;
        default:
            return nullptr;
    }
}

std::shared_ptr<BoxTemplate> ConfigParser::getBox(uint32_t id) const {
    return firstWithId(boxes_, id);
}

std::shared_ptr<BoostTemplate> ConfigParser::getBoost(size_t position) const {
    return position < boosts_.size() ? boosts_[position] : nullptr;
}

std::shared_ptr<GoodTemplate> ConfigParser::getGood(uint32_t id) const {
    // An unknown id gives the last good in the shop, and null only when the shop is empty.
    if (auto good = firstWithId(goods_, id)) return good;
    return goods_.empty() ? nullptr : goods_.back();
}

std::shared_ptr<StoryTemplate> ConfigParser::getStory(uint32_t id) const {
    return firstWithId(stories_, id);
}

std::shared_ptr<AchievTemplate> ConfigParser::getAchiev(uint32_t id) const {
    return firstWithId(achieves_, id);
}

void ConfigParser::refreshAll() {
    // Covers the factory's entry in the tower list; the separate realFactory_ is refreshed on its
    // own below.
    for (const auto& tower : *realTowers_) tower->refresh();
    realRay_->refresh();
    realRock_->refresh();
    realMine_->refresh();
    realGate_->refresh();
    realFactory_->refresh();
}

void ConfigParser::setTowerBoost(std::shared_ptr<const BoostTemplate> boost) {
    // Each tower gets its own share of the same boost, so the pointer is passed on without a move.
    // The factory's entry at the end of the list receives it too.
    for (const auto& tower : *realTowers_) tower->setBoost(boost);
}

void ConfigParser::setHpBoost(std::shared_ptr<const BoostTemplate> boost) {
    // The boost goes to the two objects built on RockTemplate, the gate and the rock.
    realGate_->setBoost(boost);
    realRock_->setBoost(boost);
}

void ConfigParser::setFactoryBoost(std::shared_ptr<const BoostTemplate> boost) {
    realFactory_->setBoost(std::move(boost));
}

void ConfigParser::removeBoosts() {
    // Takes back what the three setters above hand out. The ray and the mine are left out because
    // none of those setters gives them a boost, so an object added to a setter must be added here
    // too.
    for (const auto& tower : *realTowers_) tower->removeBoost();
    realGate_->removeBoost();
    realRock_->removeBoost();
    realFactory_->removeBoost();
}

}  // namespace td::parser
