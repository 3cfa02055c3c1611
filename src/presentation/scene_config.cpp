// Scene configuration documents: find a manager's element and read it.
#include "presentation/scene_config.h"

#include "framework/xml_config.h"
#include "platform/resources.h"
#include "platform/xml.h"

namespace chipfall {

// Connects a scene document to a manager's configure callback and gathers the problems. The
// resource form loads and parses the file, then hands the document to the form that finds the
// element. An empty result means that nothing was reported, which includes the case where the
// element is absent and configure was not called.
std::vector<std::string> ConfigureFromScene(const XmlDocument& doc, std::string_view element,
                                            const std::function<void(Config&)>& configure) {
  std::vector<std::string> errors;
  pugi::xml_node root = doc.doc.document_element();
  if (!root || std::string_view(root.name()) != "scene") {
    errors.push_back(doc.Where(root) + ": the root element must be <scene>");
    return errors;
  }
  std::string e(element);
  pugi::xml_node node = root.child(e.c_str());
  if (!node) return errors;
  XmlConfigReader reader(node, doc, "<" + e + ">", errors);
  configure(reader);
  reader.Finish();
  return errors;
}

std::vector<std::string> ConfigureFromSceneResource(std::string_view resource,
                                                    std::string_view element,
                                                    const std::function<void(Config&)>& configure) {
  auto file = Resources::Load(resource);
  if (!file) return {"scene configuration \"" + std::string(resource) + "\" not found"};
  try {
    auto doc = LoadSharedXmlText(file->text, file->path);
    // Inside the try on purpose: an XmlError thrown while configuring also becomes a returned
    // problem line.
    return ConfigureFromScene(*doc, element, configure);
  } catch (const XmlError& e) {
    return {e.what()};
  }
}

}  // namespace chipfall
