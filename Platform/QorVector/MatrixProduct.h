// The square matrix product both transforms use, on plain float arrays.
// Internal to the vector library.
#ifndef QOR_MATRIX_PRODUCT_H
#define QOR_MATRIX_PRODUCT_H

// Row order: out(i, j) = sum over k of a(i, k) * b(k, j), element (i, j) at
// N * i + j, the sum taken in k order. out must not be a or b.
template <int N>
inline void QorRowOrderProduct(const float* a, const float* b, float* out)
{
    for (int i = 0; i < N; ++i) {
        for (int j = 0; j < N; ++j) {
            float sum = 0.0f;
            for (int k = 0; k < N; ++k)
                sum += a[N * i + k] * b[N * k + j];
            out[N * i + j] = sum;
        }
    }
}

#endif
