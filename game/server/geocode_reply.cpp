/*
 * Turns the reply into a small element tree with expat, then looks in it for the status, the first
 * result and that result's country component. The parser's handlers build the tree through a stack
 * of open elements; the search uses FindFirst at any depth and First among direct children.
 */
#include "game/server/geocode_reply.h"

#include <memory>
#include <vector>

#include <expat.h>

namespace game {
namespace {

struct XmlElement {
  std::string name;
  std::string text;
  std::vector<std::unique_ptr<XmlElement>> children;

  const XmlElement* First(std::string_view child) const {
    for (const auto& c : children)
      if (c->name == child) return c.get();
    return nullptr;
  }
};

// The bottom of the stack is a nameless root that holds the document element; the top is the
// element that receives new children and text.
struct TreeBuilder {
  XmlElement root;
  std::vector<XmlElement*> open{&root};
};

std::optional<XmlElement> ParseXml(std::string_view xml) {
  std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(XML_ParserCreate("UTF-8"), &XML_ParserFree);
  if (!parser) return std::nullopt;
  TreeBuilder builder;
  XML_SetUserData(parser.get(), &builder);
  XML_SetElementHandler(
      parser.get(),
      [](void* data, const XML_Char* name, const XML_Char**) {
        auto& b = *static_cast<TreeBuilder*>(data);
        // Each child has its own heap allocation, so the pointers on the stack stay valid when a
        // children vector grows.
        auto& child = b.open.back()->children.emplace_back(std::make_unique<XmlElement>());
        child->name = name;
        b.open.push_back(child.get());
      },
      [](void* data, const XML_Char*) { static_cast<TreeBuilder*>(data)->open.pop_back(); });
  XML_SetCharacterDataHandler(parser.get(), [](void* data, const XML_Char* text, int length) {
    // Expat may deliver one text in several pieces, such as "O" and then "K", so each piece is
    // appended.
    static_cast<TreeBuilder*>(data)->open.back()->text.append(text, static_cast<std::size_t>(length));
  });
  // XML_TRUE marks this as the last piece of input, so an element left unclosed counts as an
  // error.
  if (XML_Parse(parser.get(), xml.data(), static_cast<int>(xml.size()), XML_TRUE) != XML_STATUS_OK) return std::nullopt;
  return std::move(builder.root);
}

// The first element of that name anywhere below, in document order.
const XmlElement* FindFirst(const XmlElement& element, std::string_view name) {
  for (const auto& child : element.children) {
    if (child->name == name) return child.get();
    if (const XmlElement* found = FindFirst(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

std::optional<std::string> CountryOfGeocodeReply(std::string_view xml) {
  const std::optional<XmlElement> document = ParseXml(xml);
  if (!document) return std::nullopt;
  const XmlElement* status = FindFirst(*document, "status");
  const XmlElement* result = FindFirst(*document, "result");
  if (!status || status->text != "OK" || !result) return std::nullopt;
  for (const auto& component : result->children) {
    if (component->name != "address_component") continue;
    // A component can carry several type elements, and one that says "country" is enough. Without
    // a short_name the result is an empty string, not none.
    const XmlElement* shortName = component->First("short_name");
    for (const auto& type : component->children)
      if (type->name == "type" && type->text == "country") return shortName ? shortName->text : std::string();
  }
  return std::nullopt;
}

}  // namespace game
