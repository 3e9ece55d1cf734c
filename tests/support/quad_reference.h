// The 113-bit functions of libquadmath (GCC's), the reference the double-double functions
// are measured against: declared here, as the few the tests and the measurements use.
#pragma once

extern "C" {
__float128 sinq(__float128);
__float128 cosq(__float128);
__float128 tanq(__float128);
__float128 logq(__float128);
__float128 powq(__float128, __float128);
__float128 sqrtq(__float128);
}
