// Reading a manager's settings from the scene configuration (a <scene> document).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace chipfall {

class Config;
struct XmlDocument;

/// Reads the root's child element called `element` through `configure` and returns the
/// problems as "FILE:LINE: message" lines. A root other than <scene> is a problem; a missing
/// element is not (the manager keeps its defaults).
std::vector<std::string> ConfigureFromScene(const XmlDocument& doc, std::string_view element,
                                            const std::function<void(Config&)>& configure);

/// Loads the scene resource `resource` ("pages") and reads `element` from it; a missing or
/// malformed file is reported as a problem.
std::vector<std::string> ConfigureFromSceneResource(std::string_view resource,
                                                    std::string_view element,
                                                    const std::function<void(Config&)>& configure);

}  // namespace chipfall
