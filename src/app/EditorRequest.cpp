/*
 * Keeps one request shared by all callers, created on first use.
 */
#include "app/EditorRequest.h"

namespace Tovrin {

EditorRequest& EditorRequest::Pending() {
    static EditorRequest request;
    return request;
}

}  // namespace Tovrin
