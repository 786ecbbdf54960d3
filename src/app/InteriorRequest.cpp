/*
 * Holds the one pending request, shared by reference with its callers.
 */
#include "app/InteriorRequest.h"

namespace Tovrin {

InteriorRequest& InteriorRequest::Pending() {
    static InteriorRequest request;
    return request;
}

}  // namespace Tovrin
